#include "parsers/debug/linerangesparser.hpp"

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

constexpr const char *kHeader = "LineRanges(StartLine LineCount: FileName)";

// A unit with two source files and the given line-range table.
std::vector<std::uint8_t> unitWith(const std::vector<UnitWriter::LineRangeRow> &rows) {
  return UnitWriter()
      .header()
      .sourceFile("Unit1.pas", 0)
      .sourceFile("Unit1.inc", 1)
      .lineRanges(rows)
      .endOfUnit()
      .data();
}

struct LineRangeCase {
  const char *what;
  std::vector<UnitWriter::LineRangeRow> rows;
  Lines expected;
};

const LineRangeCase kCases[] = {
    // An empty table still shows its header.
    {"no items", {}, {kHeader}},
    {"first source file", {{10, 5, 0}}, {kHeader, "10 5: Unit1.pas"}},
    // Items stay in file order, and each names its own file.
    {"two files", {{10, 5, 1}, {1, 2, 0}}, {kHeader, "10 5: Unit1.inc", "1 2: Unit1.pas"}},
    // An index past the source files must not read past the list.
    {"no such file", {{3, 4, 2}}, {kHeader, "3 4: Unknown"}},
    // The file index goes to the lookup by its low 32 bits.
    {"index above 32 bits", {{3, 4, 0x100000001}}, {kHeader, "3 4: Unit1.inc"}},
    // Values are unsigned 64-bit, in the nine-byte form.
    {"largest values",
     {{0xFFFFFFFFFFFFFFFF, 0x100000000, 0}},
     {kHeader, "18446744073709551615 4294967296: Unit1.pas"}},
};

TEST(LineRangesParserTest, ItemsAndText) {
  for (const LineRangeCase &c : kCases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(unitWith(c.rows));
    ASSERT_NE(unit->lineRanges, nullptr);
    ASSERT_EQ(unit->lineRanges->items.size(), c.rows.size());
    const std::vector items(unit->lineRanges->items.begin(), unit->lineRanges->items.end());
    ASSERT_EQ(items.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(items[i].startLine, c.rows[i].startLine);
      EXPECT_EQ(items[i].lineCount, c.rows[i].lineCount);
      EXPECT_EQ(items[i].fileIndex, c.rows[i].fileIndex);
    }
    EXPECT_EQ(unit->lineRanges->text().lines(), c.expected);
  }
}

TEST(LineRangesParserTest, LaterRecordReplacesEarlier) {
  ParsedUnit unit(UnitWriter()
                      .header()
                      .sourceFile("Unit1.pas")
                      .lineRanges({{1, 1, 0}})
                      .lineRanges({{2, 2, 0}})
                      .endOfUnit()
                      .data());
  EXPECT_EQ(unit->lineRanges->text().lines(), (Lines{kHeader, "2 2: Unit1.pas"}));
}

TEST(LineRangesParserTest, CountPastTheDataFails) {
  // Two items announced, one present: the second item's first value is missing at 0x16.
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0x91).packedUInt(2).bytes({2, 4, 0}).data()),
            "Unit data ends early: 1 bytes needed at $16, 0 left.");
  // A huge count must end at the data, not in an allocation.
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0x91).packedUInt(1ull << 40).data()),
            "Unit data ends early: 1 bytes needed at $1B, 0 left.");
}

} // namespace
} // namespace unitrev
