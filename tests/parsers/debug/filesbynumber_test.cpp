/*
 * Builds small units in memory, parses them and checks that each file number gives the expected
 * name, or "Unknown" when no record has it.
 */
#include "parsers/debug/filesbynumber.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Numbers out of order, one given twice and one past 32 bits; the lookup must agree with the
// unit's own, which walks the records from the last.
TEST(FilesByNumberTest, NamesAsTheUnitsLookup) {
  // The low 32 bits are 2, so a lookup that cut the number short would confuse Wide.obj with
  // B.inc.
  constexpr std::uint64_t kWide = (std::uint64_t{1} << 32) + 2;
  ParsedUnit unit(UnitWriter()
                      .header()
                      .inlineSourceFile("G.pas", 4)
                      .sourceFile("A.inc", 2)
                      .resourceFile("U.dfm", 1)
                      .sourceFile("B.inc", 2)
                      .objectFile("Wide.obj", kWide)
                      .sourceFile("U.pas", 0)
                      .endOfUnit()
                      .data());
  const FilesByNumber files(unit->sourceFiles);
  struct NameCase {
    std::uint64_t number;
    const char *name;
  };
  // A.inc and B.inc share number 2 and the later record wins; 3 and 5 fall in gaps, kWide + 1 past
  // the largest number.
  const NameCase cases[] = {{0, "U.pas"},        {1, "U.dfm"},          {2, "B.inc"},
                            {3, "Unknown"},      {4, "G.pas"},          {5, "Unknown"},
                            {kWide, "Wide.obj"}, {kWide + 1, "Unknown"}};
  for (const NameCase &c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(files.name(c.number), c.name);
    // Cast to 32 bits, kWide would become 2 and name B.inc, so wide numbers skip this comparison.
    if (c.number <= UINT32_MAX) {
      EXPECT_EQ(unit->sourceFileName(static_cast<std::uint32_t>(c.number)), c.name);
    }
  }
}

TEST(FilesByNumberTest, NoFiles) {
  ParsedUnit unit(UnitWriter().header().endOfUnit().data());
  // With no records, even number 0 must give the fallback name.
  EXPECT_EQ(FilesByNumber(unit->sourceFiles).name(0), "Unknown");
}

} // namespace
} // namespace unitrev
