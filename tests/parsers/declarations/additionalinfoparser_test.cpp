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
    {"owner",
     {0x01, 0x06, 0x07, 0x00, 0x00, 0x08, 0x08, 0xFF},
     "additional info: [kind $1 symbol 3 flags $800000 owner type 4]"},
    // F & 1: a deprecation text, then kinds 0x13 (C++ names, all empty) and 0x12 (one value).
    {"deprecated, 0x13, 0x12",
     {0x01, 0x06, 0x02, 0x04, 'o', 'l', 0x13, 0x06, 0x08, 0x08, 0, 0, 0, 0x12, 0x06, 0x24, 0xFF},
     "additional info: [kind $1 symbol 3 flags $1 deprecated 'ol'] [kind $13 symbol 3 4 4 C++ "
     "names '' '' ''] [kind $12 symbol 3 18]"},
    // Kind 0x13 holds three texts after their lengths (System.dcu $989, Boolean as bool):
    // read as four bytes after a count, the texts were taken for the next items.
    {"C++ names",
     {0x13, 0x06, 0x08, 0x48, 0x08, 'b', 'o', 'o', 'l', 0x00, 0x04, 'B', 'o', 0xFF},
     "additional info: [kind $13 symbol 3 4 36 C++ names 'bool' '' 'Bo']"},
    // Kind 0x14: a field path of one name.
    {"field path",
     {0x14, 0x06, 0x02, 0x02, 0x00, 0x06, 0x08, 0x04, 'F', 'X', 0xFF},
     "additional info: [kind $14 symbol 3 1 0 3 4 FX]"},
    // Kind 0x10: two values, then the list goes on (Unit1.dcu of saviocord__Rasteriza-o $4051:
    // a kind-1 item with the owner type follows); read as a body up to the 0xFF, the kind-1
    // item was lost in it.
    {"0x10, then 0x01",
     {0x10, 0x06, 0xE5, 0x03, 0x00, 0x01, 0x06, 0x07, 0x00, 0x00, 0x08, 0x08, 0xFF},
     "additional info: [kind $10 symbol 3 249 0] [kind $1 symbol 3 flags $800000 owner type 4]"},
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

struct InlineCase {
  const char *what;
  UnitWriter::InlineRoutine body;
};

const InlineCase kInlineCases[] = {
    // An integer constant node of -1 in the nodes: read value by value, the body ended at its
    // first FF byte.
    {"FF bytes in the nodes",
     {{0x23, 0x00, 0x00, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x0A, 0x04}, {1}, {1}}},
    // A line value of -21901 (FnCommon.dcu $2442A): read value by value, the body ended at
    // the FF on a value boundary inside the line values and the unit stopped there.
    {"FF bytes in the line values", {{0x0A, 0x04}, {1, 2, 3, 0xFFFFAA73, 4}, {1}}},
    // F = 0x8C0000 (AreaEditor_Types.dcu $80B5): the owner type stands before the body; taken
    // as the body's first value, every later part of the body was misplaced.
    {"owner type", {{0x0A, 0x04}, {1, 0xFFFFF1E1}, {1}, true, 9}},
};

TEST(AdditionalInfoParserTest, InlineRoutineBodiesAreFramedByTheirSizes) {
  for (const InlineCase &c : kInlineCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.inlineRoutineInfo(3, c.body).u8('j').symbol({"After"}, 0).endOfUnit();
    ParsedUnit unit(writer.data());
    const AdditionalInfoItem item = onlyInfo(unit).items().at(0);
    EXPECT_EQ(item.bodySymbols, c.body.symbols);
    EXPECT_EQ(item.hasOwner, c.body.hasOwner);
    EXPECT_EQ(item.ownerType, c.body.ownerType);
    EXPECT_EQ(unit->symbolName(4), "After");
  }
}

// The symbol table names the body's temporaries and the routines it calls ahead of the
// sequence (ACBrZLibExApi.dcu: deflateInit names deflateInit_, declared later); those numbers
// are reserved, else every later symbol number is one too low.
// Generic methods keep their bodies the same way (Generics.Collections), and name the
// instances and methods they use ahead of the sequence too.
TEST(AdditionalInfoParserTest, InlineBodiesReserveTheNumbersTheyNameAhead) {
  struct Case {
    const char *what;
    UnitWriter::InlineRoutine body;
    std::uint64_t after; // the number the next symbol takes
  } cases[] = {
      {"a routine declared later, in the table", {{0x0A, 0x04}, {1}, {4, 1}}, 5},
      // An entry of an instance (TComparer<T> in TArray.BinarySearch) holds one more value;
      // read as the next entry's number, the table lost its step and 4 and 5 were given
      // again later ("Symbol number 394 is given twice").
      {"an entry with a further value", {{0x0A, 0x04}, {1}, {4, 5}, false, 0, {{0}}}, 6},
      // TList<T>.GetEnumerator calls TEnumerator.Create, declared after it: the number stands
      // in a kind-1 item after the table.
      {"a routine called before its declaration",
       {{0x0A, 0x04}, {1}, {1}, false, 0, {}, {{2, 0}, {1, 4, 0}}},
       5},
      {"the same inside a kind-3 item", {{0x0A, 0x04}, {1}, {1}, false, 0, {}, {{3, 1, 4, 0}}}, 5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.inlineRoutineInfo(3, c.body).u8('j');
    writer.symbol({"After"}, 0).endOfUnit();
    ParsedUnit unit(writer.data());
    for (std::uint64_t number = 4; number < c.after; ++number)
      EXPECT_EQ(unit->symbolName(number), "Unknown"); // kept for what the body names
    EXPECT_EQ(unit->symbolName(c.after), "After");
  }
}

// A routine both deprecated and inline keeps the text before the body (SysUtils.dcu $1292D,
// F = 0x40001); read as the body's first values, the text bytes misplaced every later part.
TEST(AdditionalInfoParserTest, DeprecatedInlineRoutine) {
  UnitWriter writer = unitStart();
  writer.inlineRoutineInfo(
      3, {.nodes = {0x0A, 0x04}, .lineValues = {1}, .symbols = {1}, .deprecation = "Use Other."}).u8('j');
  writer.symbol({"After"}, 0).endOfUnit();
  ParsedUnit unit(writer.data());
  const AdditionalInfoParser &info = onlyInfo(unit);
  EXPECT_EQ(info.deprecationText(), " deprecated 'Use Other.';");
  EXPECT_EQ(info.items().at(0).bodySymbols, std::vector<std::uint64_t>{1});
  EXPECT_EQ(unit->symbolName(4), "After");
}

// Sizes from the file are checked against the data, never trusted to allocate.
TEST(AdditionalInfoParserTest, AnInlineBodyPastTheDataFails) {
  UnitWriter writer = unitStart();
  writer.u8(0x9C).u8(0x01).packedUInt(3).packedUInt(0xC0000).packedUInt(0).packedUInt(7);
  writer.packedUIntForm(0xFFFFFFFF, 5).u8(0xFF).endOfUnit();
  EXPECT_NE(test::parseError(writer.data()).find("Unit data ends early"), std::string::npos);
}

} // namespace
} // namespace unitrev
