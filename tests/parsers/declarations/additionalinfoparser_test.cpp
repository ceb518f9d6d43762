#include "parsers/declarations/additionalinfoparser.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <string>
#include <vector>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// System is symbol 1, Integer 2; the record under test follows the symbol A (3).
UnitWriter unitStart() {
  UnitWriter writer;
  writer.header().uses(0x64, {"System"}, {{'f', "Integer"}}).symbol({"A"}, 0);
  return writer;
}

const AdditionalInfoParser &onlyInfo(ParsedUnit &unit) {
  EXPECT_EQ(unit->annotations.size(), 1u);
  return dynamic_cast<const AdditionalInfoParser &>(*unit->annotations.at(0));
}

struct ItemCase {
  const char *what;
  std::vector<std::uint8_t> items; // after 0x9C, up to and with the 0xFF
  std::string debug;
};

const ItemCase kItemCases[] = {
    // The owner type after F = 0x800000 in its 4-byte form.
    {"owner", {0x01, 0x06, 0x07, 0x00, 0x00, 0x08, 0x08, 0xFF},
     "additional info: [kind $1 symbol 3 flags $800000 owner type 4]"},
    // F & 1: a deprecation text, then kinds 0x13 (bytes) and 0x12 (one value).
    {"deprecated, 0x13, 0x12",
     {0x01, 0x06, 0x02, 0x04, 'o', 'l', 0x13, 0x06, 0x08, 1, 2, 3, 4, 0x12, 0x06, 0x24, 0xFF},
     "additional info: [kind $1 symbol 3 flags $1 deprecated 'ol'] [kind $13 symbol 3 01 02 03 "
     "04] [kind $12 symbol 3 18]"},
    // Kind 0x14: a field path of one name.
    {"field path", {0x14, 0x06, 0x02, 0x02, 0x00, 0x06, 0x08, 0x04, 'F', 'X', 0xFF},
     "additional info: [kind $14 symbol 3 1 0 3 4 FX]"},
    // An inline body read to the 0xFF, its string node (holding 0xFF bytes) skipped whole.
    {"inline body with a string node",
     {0x01, 0x06, 0x07, 0x00, 0xC0, 0x00, 0x00, 0x0E, 0xB0, 0x04, 0x02, 0x00, 0xFF, 0xFF, 0xFF,
      0xFF, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0xFF},
     "additional info: [kind $1 symbol 3 flags $C0000 inline body of 18 bytes]"},
};

TEST(AdditionalInfoParserTest, ReadsEachItemKind) {
  for (const ItemCase &c : kItemCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.u8(0x9C).bytes(c.items).u8('j').symbol({"After"}, 0).endOfUnit();
    ParsedUnit unit(writer.data());
    EXPECT_EQ(onlyInfo(unit).debugText(), c.debug + " trailers: j");
    EXPECT_EQ(unit->symbolName(4), "After");
  }
}

// Guards against a silent guess past an item whose layout is unknown.
TEST(AdditionalInfoParserTest, AnUnknownKindFailsNamingItAndItsOffset) {
  UnitWriter writer = unitStart();
  const std::size_t at = writer.size() + 1;
  writer.u8(0x9C).bytes({0x05, 0x06, 0xFF}).endOfUnit();
  EXPECT_EQ(test::parseError(writer.data()),
            fmt::format("Unknown additional information kind: $05@${:X}", at));
}

// Guards against deprecation texts lost or written without their directive form.
TEST(AdditionalInfoParserTest, DeprecationText) {
  UnitWriter writer = unitStart();
  writer.u8(0x9C).bytes({0x01, 0x06, 0x02, 0x00, 0xFF}).endOfUnit();
  ParsedUnit unit(writer.data());
  EXPECT_EQ(onlyInfo(unit).deprecationText(), " deprecated;");
}

// The symbol table of an inline body: entries after three 00 bytes, up to a tail ?? 04 00 04,
// with the count byte 2n before the 00 bytes. Numbers ahead of the sequence are reserved.
TEST(AdditionalInfoParserTest, InlineBodiesReserveTheNumbersTheyNameAhead) {
  const std::vector<std::uint8_t> table = {
      0x04, 0x0A, 0x00, 0x00, 0x00,                   // count byte 4 (n = 2), then a value
      0x00, 0x00, 0x00,                               // the three 00 bytes
      0x08, 0, 0, 0, 0, 0,                            // entry: symbol 4 (the next number)
      0x02, 0, 0, 0, 0, 0,                            // entry: symbol 1
      0x0E, 0x04, 0x00, 0x04};                        // the tail
  EXPECT_EQ(inlineBodySymbols(table), (std::vector<std::uint64_t>{4, 1}));
  UnitWriter writer = unitStart();
  writer.u8(0x9C).bytes({0x01, 0x06, 0x07, 0x00, 0xC0, 0x00}).bytes(table).u8(0xFF);
  writer.symbol({"After"}, 0).endOfUnit();
  ParsedUnit unit(writer.data());
  EXPECT_EQ(unit->symbolName(4), "Unknown"); // kept for the routine the body calls
  EXPECT_EQ(unit->symbolName(5), "After");
}

// The count may stand 13 bytes before the 00 bytes (the inline bodies of the generic methods
// TAsyncCalls.Invoke in AsyncCalls.dcu: count $20 at $A344, 00 bytes at $A351). Out of reach,
// the body's reservations are lost and every later symbol number is too low.
TEST(AdditionalInfoParserTest, CountUpToSixteenBytesBeforeTheTable) {
  std::vector<std::uint8_t> table = {0x04};           // count byte 4 (n = 2)
  table.insert(table.end(), 12, 0x0A);                // 12 bytes of values before the 00 bytes
  table.insert(table.end(), {0x00, 0x00, 0x00,        // the three 00 bytes
                             0x08, 0, 0, 0, 0, 0,     // entry: symbol 4
                             0x06, 0, 0, 0, 0, 0,     // entry: symbol 3
                             0x0E, 0x04, 0x00, 0x04}); // the tail
  EXPECT_EQ(inlineBodySymbols(table), (std::vector<std::uint64_t>{4, 3}));
  // Past the reach it is no count of this table.
  table.insert(table.begin() + 1, 4, 0x0A);
  EXPECT_NE(inlineBodySymbols(table), (std::vector<std::uint64_t>{4, 3}));
}

// The count is one byte 2n, so a table has at most 127 entries: a run of zero bytes (each a
// packed 0) is no table however long it is, and the search stays linear in the body (the
// fuzzer found a body of zeros that took seconds when every start was read to its end).
TEST(AdditionalInfoParserTest, LongRunsOfZerosAreNoTable) {
  std::vector<std::uint8_t> zeros(128 * 6 + 3, 0x00);
  zeros.front() = 0x02; // a count byte of 2 (n = 1) just before the 00 bytes
  zeros.insert(zeros.end(), {0x0E, 0x04, 0x00, 0x04});
  EXPECT_TRUE(inlineBodySymbols(zeros).empty());
  std::vector<std::uint8_t> oneEntry = {0x02, 0x00, 0x00, 0x00, 0x08, 0, 0, 0, 0, 0,
                                        0x0E, 0x04, 0x00, 0x04};
  EXPECT_EQ(inlineBodySymbols(oneEntry), (std::vector<std::uint64_t>{4}));
}

} // namespace
} // namespace unitrev
