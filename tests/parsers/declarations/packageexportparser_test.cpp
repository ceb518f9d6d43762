/*
 * Writes a variable and two package export records, then checks that the exports become
 * annotations without symbol numbers and that their text resolves the number they refer to.
 */
#include "parsers/declarations/packageexportparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;

TEST(PackageExportParserTest, NamesTheExportedRoutine) {
  ParsedUnit unit(UnitWriter()
                      .header()
                      .variable({"Initialize"}, 0)
                      .packageExport("Initialize", 1)
                      .packageExport("Finalize", 9, 3)
                      .endOfUnit()
                      .data());
  // It takes no symbol number.
  ASSERT_EQ(unit->symbols.highest(), 1u);
  ASSERT_EQ(unit->annotations.size(), 2u);
  // Number 1 is the variable's, and the value not given to the writer shows as 0.
  EXPECT_EQ(unit->annotations[0]->text().lines(),
            Lines{"// package export Initialize: symbol: 1 (Initialize), value: 0"});
  // No record has number 9, so the name falls back to Unknown.
  EXPECT_EQ(unit->annotations[1]->text().lines(),
            Lines{"// package export Finalize: symbol: 9 (Unknown), value: 3"});
}

} // namespace
} // namespace unitrev
