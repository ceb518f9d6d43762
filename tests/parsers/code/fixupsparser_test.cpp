#include "parsers/code/fixupsparser.hpp"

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

// The items as the walk in record order gives them.
std::vector<FixupItem> itemsOf(const FixupsParser &fixups) {
  return std::vector<FixupItem>(fixups.items.begin(), fixups.items.end());
}

constexpr const char *kHeader = "Fixups(CodeOffset: Flag SymbolIndex SymbolName)";

// Symbols 1 to 3: the unit System and its imports Alpha and System.@Beta; then the record.
UnitWriter unitWithSymbols() {
  UnitWriter writer;
  writer.header().uses(0x64, {"System"}, {{0x67, "Alpha"}, {0x67, "@Beta"}});
  return writer;
}

TEST(FixupsParserTest, ReadsDistancesAsRunningOffsets) {
  // Count 2; distances 0x10 and 0x08, flags 1 and 3, symbols 5 and 7.
  const auto bytes =
      unitWithSymbols().u8(0x6D).bytes({0x04, 0x20, 0x01, 0x0A, 0x10, 0x03, 0x0E}).endOfUnit();
  ParsedUnit unit(bytes.data());
  ASSERT_NE(unit->fixups, nullptr);
  const std::vector<FixupItem> items = itemsOf(*unit->fixups);
  ASSERT_EQ(unit->fixups->items.size(), 2u);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].codeOffset, 0x10u);
  EXPECT_EQ(items[0].flag, 1);
  EXPECT_EQ(items[0].symbolIndex, 5u);
  EXPECT_EQ(items[1].codeOffset, 0x18u);
  EXPECT_EQ(items[1].flag, 3);
  EXPECT_EQ(items[1].symbolIndex, 7u);
  ASSERT_NE(unit->fixups->find(0x18), nullptr);
  EXPECT_EQ(unit->fixups->find(0x18)->symbolIndex, 7u);
  // Only exact offsets are found, not the bytes between items.
  EXPECT_EQ(unit->fixups->find(0x11), nullptr);
  EXPECT_EQ(unit->fixups->text().lines(),
            (Lines{kHeader, "$00000010: $01 5 Unknown", "$00000018: $03 7 Unknown"}));
}

struct DumpCase {
  const char *what;
  std::vector<UnitWriter::FixupRow> rows;
  Lines expected;
};

const DumpCase kDumpCases[] = {
    // An empty table still shows its header (a one-line comment in the unit text).
    {"no items", {}, {kHeader}},
    // Names come from the symbol list; qualified imports keep their unit.
    {"named symbols",
     {{0x2C, 0x0F, 2}, {0x30, 0xA4, 3}},
     {kHeader, "$0000002C: $0F 2 Alpha", "$00000030: $A4 3 System.@Beta"}},
    // Index 0 and indexes past the list must not reach outside it.
    {"unknown symbols",
     {{0, 0, 0}, {1, 0, 99}},
     {kHeader, "$00000000: $00 0 Unknown", "$00000001: $00 99 Unknown"}},
    // Offsets past 32 bits keep all their digits.
    {"wide offset", {{0x123456789, 2, 1}}, {kHeader, "$123456789: $02 1 System"}},
};

TEST(FixupsParserTest, DumpsEveryItemInRecordOrder) {
  for (const DumpCase &c : kDumpCases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(unitWithSymbols().fixups(c.rows).endOfUnit().data());
    ASSERT_NE(unit->fixups, nullptr);
    EXPECT_EQ(unit->fixups->text().lines(), c.expected);
    EXPECT_EQ(unit->fixups->sectionMask(), 0u);
  }
}

TEST(FixupsParserTest, SameOffsetTwiceKeepsBothItemsAndMapsTheLater) {
  ParsedUnit unit(unitWithSymbols().fixups({{8, 1, 2}, {8, 2, 3}}).endOfUnit().data());
  EXPECT_EQ(unit->fixups->text().lines(),
            (Lines{kHeader, "$00000008: $01 2 Alpha", "$00000008: $02 3 System.@Beta"}));
  ASSERT_NE(unit->fixups->find(8), nullptr);
  EXPECT_EQ(unit->fixups->find(8)->symbolIndex, 3u);
  EXPECT_EQ(unit->fixups->byOffset().size(), 1u);
}

// A sum that wraps around puts later items before earlier ones by offset: the lookups by
// offset still find each offset's later item, and a symbol's first start mark in record order.
TEST(FixupsParserTest, DistancesWrapAroundAt64Bits) {
  constexpr std::uint64_t kBack = 0xFFFFFFFFFFFFFFFF; // a distance of -1
  const auto bytes = unitWithSymbols()
                         .u8(0x6D)
                         .packedUInt(4)
                         .packedUInt(0x10)
                         .u8(0)
                         .packedUInt(1)
                         .packedUInt(kBack)
                         .u8(0)
                         .packedUInt(2)
                         .packedUInt(0x01)
                         .u8(3)
                         .packedUInt(3)
                         .packedUInt(kBack - 1)
                         .u8(0)
                         .packedUInt(2)
                         .endOfUnit();
  ParsedUnit unit(bytes.data());
  const FixupsParser &fixups = *unit->fixups;
  const std::vector<FixupItem> items = itemsOf(fixups);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].codeOffset, 0x0Fu);
  EXPECT_EQ(items[3].codeOffset, 0x0Eu);
  // 0x10 was named twice: the later item (symbol 3) is the one kept for it.
  const std::span<const FixupItem> ordered = fixups.inRange(0, 0x20);
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0].codeOffset, 0x0Eu);
  EXPECT_EQ(ordered[1].codeOffset, 0x0Fu);
  EXPECT_EQ(ordered[2].codeOffset, 0x10u);
  EXPECT_EQ(ordered[2].symbolIndex, 3u);
  ASSERT_NE(fixups.find(0x0F), nullptr);
  EXPECT_EQ(fixups.find(0x0F)->symbolIndex, 2u);
  // Symbol 2 starts twice; its first start mark is the one at 0x0F.
  ASSERT_NE(fixups.startOf(2), nullptr);
  EXPECT_EQ(*fixups.startOf(2), 0x0Fu);
  ASSERT_NE(fixups.startOf(1), nullptr);
  EXPECT_EQ(*fixups.startOf(1), 0x10u);
  EXPECT_EQ(fixups.startOf(3), nullptr);
}

TEST(FixupsParserTest, LaterRecordReplacesTheEarlier) {
  ParsedUnit unit(unitWithSymbols().fixups({{1, 0, 1}}).fixups({{2, 0, 2}}).endOfUnit().data());
  EXPECT_EQ(unit->fixups->text().lines(), (Lines{kHeader, "$00000002: $00 2 Alpha"}));
}

TEST(FixupsParserTest, CountPastTheDataFailsInTheReader) {
  // Two entries announced, one present: the reader stops at the end of the data.
  const auto bytes = UnitWriter().header().u8(0x6D).packedUInt(2).bytes({0x20, 0x01, 0x0A});
  EXPECT_NE(test::parseError(bytes.data()), "no error");
}

} // namespace
} // namespace unitrev
