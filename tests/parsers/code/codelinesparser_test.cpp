/*
 * Builds small units in memory, parses them and checks the line number record they carry. The
 * first test spells the record out in raw bytes, so it does not depend on the writer's codeLines;
 * the dump cases go through that call. The last test cuts a record short and expects parsing to
 * fail.
 */
#include "parsers/code/codelinesparser.hpp"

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

constexpr const char *kHeader = "CodeLines(LineNo: CodeOffset)";

TEST(CodeLinesParserTest, KeepsBothValuesAsStored) {
  // Count 2: (10, 0) and (11, 5); the offsets are not a running sum.
  const auto bytes =
      UnitWriter().header().u8(0x90).bytes({0x04, 0x14, 0x00, 0x16, 0x0A}).endOfUnit();
  ParsedUnit unit(bytes.data());
  ASSERT_NE(unit->codeLines, nullptr);
  ASSERT_EQ(unit->codeLines->items.size(), 2u);
  const std::vector items(unit->codeLines->items.begin(), unit->codeLines->items.end());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].lineNo, 10u);
  EXPECT_EQ(items[0].codeOffset, 0u);
  EXPECT_EQ(items[1].lineNo, 11u);
  EXPECT_EQ(items[1].codeOffset, 5u);
  EXPECT_EQ(unit->codeLines->text().lines(), (Lines{kHeader, "10: $00000000", "11: $00000005"}));
  EXPECT_EQ(unit->codeLines->sectionMask(), 0u);
}

struct DumpCase {
  const char *what;
  std::vector<UnitWriter::CodeLineRow> rows;
  Lines expected;
};

// A record without items still dumps its heading line.
const DumpCase kDumpCases[] = {
    {"no items", {}, {kHeader}},
    // Offsets past 32 bits keep all their digits; line numbers are unsigned 64-bit.
    {"wide values",
     {{0xFFFFFFFFFFFFFFFF, 0x1FFFFFFFF}},
     {kHeader, "18446744073709551615: $1FFFFFFFF"}},
};

TEST(CodeLinesParserTest, DumpsEveryItemInRecordOrder) {
  for (const DumpCase &c : kDumpCases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(UnitWriter().header().codeLines(c.rows).endOfUnit().data());
    ASSERT_NE(unit->codeLines, nullptr);
    EXPECT_EQ(unit->codeLines->text().lines(), c.expected);
  }
}

// The count promises three pairs but only (1, 2) follows, so the data runs out at the second.
TEST(CodeLinesParserTest, CountPastTheDataFailsInTheReader) {
  const auto bytes = UnitWriter().header().u8(0x90).packedUInt(3).packedUInt(1).packedUInt(2);
  EXPECT_NE(test::parseError(bytes.data()), "no error");
}

} // namespace
} // namespace unitrev
