#include "parsers/code/fixupsparser.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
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
  ASSERT_TRUE(unit->fixups->find(0x18));
  EXPECT_EQ(unit->fixups->find(0x18)->symbolIndex, 7u);
  // Only exact offsets are found, not the bytes between items.
  EXPECT_FALSE(unit->fixups->find(0x11));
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
  ASSERT_TRUE(unit->fixups->find(8));
  EXPECT_EQ(unit->fixups->find(8)->symbolIndex, 3u);
  EXPECT_EQ(std::ranges::distance(unit->fixups->inRange(0, 0x10)), 1);
}

// A sum that wraps around is written by no compiler: the walk in record order and startOf
// still have every item, while the lookups by offset stop at the first item that wraps.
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
  EXPECT_EQ(items[2].codeOffset, 0x10u);
  EXPECT_EQ(items[3].codeOffset, 0x0Eu);
  // By offset only the item before the wrap is seen, not the later one at 0x10.
  std::vector<FixupItem> ordered;
  for (const FixupItem &item : fixups.inRange(0, 0x20))
    ordered.push_back(item);
  ASSERT_EQ(ordered.size(), 1u);
  EXPECT_EQ(ordered[0].codeOffset, 0x10u);
  EXPECT_EQ(ordered[0].symbolIndex, 1u);
  EXPECT_FALSE(fixups.find(0x0F));
  EXPECT_EQ(fixups.find(0x10)->symbolIndex, 1u);
  // Symbol 2 starts twice; its first start mark is the one at 0x0F.
  EXPECT_EQ(fixups.startOf(2), 0x0Fu);
  EXPECT_EQ(fixups.startOf(1), 0x10u);
  EXPECT_EQ(fixups.startOf(3), std::nullopt);
}

// A record of more items than one block of the lookups' index: references four bytes apart,
// a run of one offset across a block's end (a start mark, then references), a symbol that
// starts twice, a symbol numbered from 2^32 up, and a wrap around near the end.
constexpr std::uint64_t kRunOffset = 0x100;
constexpr std::uint64_t kFarSymbol = std::uint64_t{1} << 40;

std::vector<UnitWriter::FixupRow> blockSpanningRows() {
  std::vector<UnitWriter::FixupRow> rows;
  for (std::uint64_t i = 0; i < 30; ++i)
    rows.push_back({4 * i, 5, 100 + i}); // 0x00 .. 0x74
  rows.push_back({kRunOffset, 0, 7});
  for (std::uint64_t i = 31; i < 40; ++i)
    rows.push_back({kRunOffset, 4, 200 + i}); // items 31 .. 39: the block ends after item 31
  for (std::uint64_t i = 40; i < 70; ++i)
    rows.push_back({kRunOffset + 4 * (i - 39), 5, 300 + i}); // 0x104 .. 0x178
  rows.push_back({0x200, 0, 7});
  rows.push_back({0x204, 0, kFarSymbol});
  rows.push_back({0x08, 5, 9}); // wraps around: 0x08 is another item's offset before it
  rows.push_back({0x300, 0, 10});
  return rows;
}

enum class Lookup { Find, ForEachAt, InRange, StartOf };

struct LookupCase {
  const char *what;
  Lookup lookup;
  std::uint64_t key; // the offset, the start of the range, or the symbol
  std::uint64_t end; // of the range
  // (offset, symbol) of each item given, in order; startOf gives the offset for the symbol.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> expected;
};

const LookupCase kLookupCases[] = {
    {"the first item", Lookup::Find, 0x00, 0, {{0x00, 100}}},
    {"the last reference before the run", Lookup::Find, 0x74, 0, {{0x74, 129}}},
    {"between two items", Lookup::Find, 0x76, 0, {}},
    {"the last of a run across a block's end", Lookup::Find, kRunOffset, 0, {{kRunOffset, 239}}},
    {"right after the run", Lookup::Find, 0x104, 0, {{0x104, 340}}},
    {"a start mark alone at its offset", Lookup::Find, 0x200, 0, {{0x200, 7}}},
    // The item after the wrap has 0x08 too; found, it would be the later of the two.
    {"an offset the wrapped item has too", Lookup::Find, 0x08, 0, {{0x08, 102}}},
    {"after the wrap", Lookup::Find, 0x300, 0, {}},
    {"past every item", Lookup::Find, ~std::uint64_t{0}, 0, {}},
    {"every item of the run, in record order",
     Lookup::ForEachAt,
     kRunOffset,
     0,
     {{kRunOffset, 7},
      {kRunOffset, 231},
      {kRunOffset, 232},
      {kRunOffset, 233},
      {kRunOffset, 234},
      {kRunOffset, 235},
      {kRunOffset, 236},
      {kRunOffset, 237},
      {kRunOffset, 238},
      {kRunOffset, 239}}},
    {"one item", Lookup::ForEachAt, 0x08, 0, {{0x08, 102}}},
    {"none after the wrap", Lookup::ForEachAt, 0x300, 0, {}},
    {"over the run, one item per offset",
     Lookup::InRange,
     0x70,
     0x108,
     {{0x70, 128}, {0x74, 129}, {kRunOffset, 239}, {0x104, 340}}},
    {"the end is not in the range", Lookup::InRange, 0x101, 0x104, {}},
    {"up to the wrap",
     Lookup::InRange,
     0x178,
     ~std::uint64_t{0},
     {{0x178, 369}, {0x200, 7}, {0x204, kFarSymbol}}},
    {"a range that ends before it starts", Lookup::InRange, 0x10, 0x08, {}},
    {"the first of a symbol's start marks", Lookup::StartOf, 7, 0, {{kRunOffset, 7}}},
    {"a symbol from 2^32 up", Lookup::StartOf, kFarSymbol, 0, {{0x204, kFarSymbol}}},
    {"a start mark after the wrap", Lookup::StartOf, 10, 0, {{0x300, 10}}},
    {"a symbol that is only referred to", Lookup::StartOf, 100, 0, {}},
    {"a symbol that only its 32 low bits name", Lookup::StartOf, kFarSymbol + 7, 0, {}},
};

std::vector<std::pair<std::uint64_t, std::uint64_t>> lookedUp(const FixupsParser &fixups,
                                                              const LookupCase &c) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> found;
  const auto add = [&](const FixupItem &item) {
    found.emplace_back(item.codeOffset, item.symbolIndex);
  };
  switch (c.lookup) {
  case Lookup::Find:
    if (const std::optional<FixupItem> item = fixups.find(c.key))
      add(*item);
    break;
  case Lookup::ForEachAt:
    fixups.forEachAt(c.key, add);
    break;
  case Lookup::InRange:
    for (const FixupItem &item : fixups.inRange(c.key, c.end))
      add(item);
    break;
  case Lookup::StartOf:
    if (const std::optional<std::uint64_t> start = fixups.startOf(c.key))
      found.emplace_back(*start, c.key);
    break;
  }
  return found;
}

TEST(FixupsParserTest, LooksUpItemsAcrossTheBlocksOfTheIndex) {
  ParsedUnit unit(unitWithSymbols().fixups(blockSpanningRows()).endOfUnit().data());
  ASSERT_NE(unit->fixups, nullptr);
  ASSERT_EQ(unit->fixups->items.size(), blockSpanningRows().size());
  for (const LookupCase &c : kLookupCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lookedUp(*unit->fixups, c), c.expected);
  }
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
