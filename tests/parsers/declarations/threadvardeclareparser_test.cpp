#include "parsers/declarations/threadvardeclareparser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;
using Lines = std::vector<std::string>;

Lines plainLines(const std::vector<std::uint8_t> &bytes) {
  return test::splitLines(test::convert(bytes, test::testSettings(false)).text);
}

// Two imported types (1 and 2) so that the variables have names for their types.
UnitWriter unitWithTypes() {
  return std::move(UnitWriter()
                       .header()
                       .sourceFile("T.pas", 0)
                       .uses(0x64, {"System"}, {{0x66, "Integer"}, {0x66, "Boolean"}}));
}

TEST(ThreadVarDeclareParserTest, OwnHeadingApartFromVar) {
  // A threadvar under the var heading would be an ordinary global: the heading must change
  // between the kinds, and consecutive threadvars share one.
  const Lines lines = plainLines(unitWithTypes()
                                     .variable({"Count", 0x40, 0, 0, 1}, 1)
                                     .threadVar({"LastError", 0x40, 0, 0, 2}, 1)
                                     .threadVar({"InHandler", 0x40, 0, 0, 3}, 2)
                                     .endOfUnit()
                                     .data());
  const auto at = std::find(lines.begin(), lines.end(), "var");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(Lines(at, at + 6), (Lines{"var", "  Count: Integer;", "", "threadvar",
                                      "  LastError: Integer;", "  InHandler: Boolean;"}));
}

TEST(ThreadVarDeclareParserTest, SectionByInterfaceBitAndTrailer) {
  // Without the interface bit it belongs to the implementation; a 'j' after it is its own.
  const Lines lines =
      plainLines(unitWithTypes().threadVar({"Local"}, 1).u8(0x6A).endOfUnit().data());
  const auto implementation = std::find(lines.begin(), lines.end(), "implementation");
  const auto heading = std::find(lines.begin(), lines.end(), "threadvar");
  ASSERT_NE(heading, lines.end());
  EXPECT_GT(heading - implementation, 0);
  EXPECT_EQ(*(heading + 1), "  Local: Integer;");
}

} // namespace
} // namespace unitrev
