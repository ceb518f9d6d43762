#include "parsers/declarations/constdeclareparser.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Types 1-4 imported from System, 5 an integer subrange 0 .. 9, 6 an enumeration, 7 a set.
UnitWriter typesUnit() {
  UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"},
            {{'f', "UnicodeString"}, {'f', "Extended"}, {'f', "Integer"}, {'f', "AnsiString"}})
      .range(0x44, 0, 9, 1)
      .enumType(0, 0, 2)
      .setType(5);
  return writer;
}

const ConstDeclareParser &constant(ParsedUnit &unit, std::size_t declaration) {
  return dynamic_cast<const ConstDeclareParser &>(*unit->declarations.at(declaration));
}

struct TextCase {
  const char *what;
  std::uint64_t typeIndex;
  std::int64_t value;              // used when bytes is empty
  std::vector<std::uint8_t> bytes; // the value bytes with their string header
  bool debug;
  const char *line;
};

// The long string header (code page, element size, reference count, length in elements),
// then the characters.
std::vector<std::uint8_t> longString(std::uint16_t codePage, std::uint16_t elementSize,
                                     std::uint32_t length,
                                     const std::vector<std::uint8_t> &characters) {
  return UnitWriter()
      .u16(codePage)
      .u16(elementSize)
      .u32(0xFFFFFFFF)
      .u32(length)
      .bytes(characters)
      .data();
}

const TextCase kTextCases[] = {
    // A packed value goes through the 8-byte ordinal text inside a type cast.
    {"packed integer", 3, 100, {}, false, "Name = Integer(100);"},
    // The debug form adds the type index and the second value in decimal.
    {"packed integer, debug", 3, 100, {}, true, "Name = Integer(100); // TypeIndex: 3, Unknown: 0"},
    // Subranges of the unit are written bare (constants of an enumeration become its
    // members at the end of the unit).
    {"subrange", 5, 7, {}, false, "Name = 7;"},
    // The 12-byte header lies before the UTF-16 characters.
    {"unicode string", 1, 0, longString(1200, 2, 4, {'t', 0, 'e', 0, 'x', 0, 't', 0, 0, 0}), false,
     "Name = UnicodeString('text');"},
    // Version 14 gives AnsiString the long header too; the 8-byte one would misread it.
    {"ansi string, version 14", 4, 0, longString(1252, 1, 3, {'a', 'b', 'c', 0}), false,
     "Name = AnsiString('abc');"},
    // Other byte values have no header: 1.5 as an 80-bit extended.
    {"extended", 2, 0, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}, false, "Name = Extended(1.5);"},
};

TEST(ConstDeclareParserTest, ValueTexts) {
  for (const TextCase &c : kTextCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = typesUnit();
    if (c.bytes.empty())
      writer.constant({"Name", 0x40}, c.typeIndex, c.value);
    else
      writer.constantBytes({"Name", 0x40}, c.typeIndex, c.bytes);
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(c.debug));
    const DcuStringArray text = constant(unit, 0).text();
    EXPECT_EQ(text.contentType(), ContentType::Const);
    EXPECT_EQ(text.lines(), std::vector<std::string>{c.line});
  }
}

// A constant whose literal has at most four decimals names the unit's 8-byte float of kind 5
// (Currency) and stores an 80-bit extended of the value times 10000.
TEST(ConstDeclareParserTest, CurrencyValuesAreScaledExtendeds) {
  struct CurrencyCase {
    const char *fault;
    std::vector<std::uint8_t> bytes;
    const char *line; // nullptr: refused
  };
  const CurrencyCase cases[] = {
      // Read as the 8-byte count, the extended's bytes give a huge number instead of 59.95.
      {"scaled value", {0, 0, 0, 0, 0, 0xC0, 0x5C, 0x92, 0x12, 0x40}, "Name = Currency(59.95);"},
      // The sign bit lies in the exponent word, not in the mantissa.
      {"negative", {0, 0, 0, 0, 0, 0, 0x60, 0xEA, 0x0C, 0xC0}, "Name = Currency(-1.5);"},
      // Zero has a zero exponent; shifting by it would be out of range.
      {"zero", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Name = Currency(0);"},
      // 1.5 ten-thousandths is no Currency value: refused rather than rounded.
      {"fraction of a ten-thousandth", {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}, nullptr},
  };
  for (const CurrencyCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer = typesUnit();
    writer.floatType(8, 5).constantBytes({"Name", 0x40}, 8, c.bytes);
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
    if (c.line == nullptr)
      EXPECT_THROW(constant(unit, 0).text(), DcuException);
    else
      EXPECT_EQ(constant(unit, 0).text().lines(), std::vector<std::string>{c.line});
  }
}

TEST(ConstDeclareParserTest, ReadsBothValueFormsAndNothingMore) {
  UnitWriter writer = typesUnit();
  writer.constant({"Packed", 0x40, 1, 2, 0xABCD}, 3, -70000, 9)
      .constantBytes({"Bytes", 0}, 1, {1, 2, 3})
      .constant({"Next", 0}, 3, 1);
  ParsedUnit unit(writer.endOfUnit().data());
  ASSERT_EQ(unit->declarations.size(), 3u);
  const ConstDeclareParser &packed = constant(unit, 0);
  EXPECT_EQ(packed.hash, 0xABCDu);
  EXPECT_EQ(packed.typeIndex, 3u);
  EXPECT_EQ(packed.unknown, 9u);
  EXPECT_EQ(packed.value, -70000);
  EXPECT_TRUE(packed.valueBytes.empty());
  const ConstDeclareParser &bytes = constant(unit, 1);
  EXPECT_EQ(bytes.value, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.valueBytes.begin(), bytes.valueBytes.end()),
            (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(constant(unit, 2).name, "Next");
  // Each constant is a declaration, a block owner and a symbol.
  EXPECT_EQ(unit->blockOwners.back(), unit->declarations.back());
  EXPECT_EQ(unit->symbolName(unit->symbols.size()), "Next");
}

TEST(ConstDeclareParserTest, SectionByInterfaceBitAndName) {
  UnitWriter writer = typesUnit();
  writer.constant({"Public", 0x40}, 3, 1)
      .constant({"Private", 0xBF}, 3, 1) // every low bit but the interface bit
      .constant({".1", 0x40}, 3, 1);
  ParsedUnit unit(writer.endOfUnit().data());
  EXPECT_EQ(constant(unit, 0).sectionMask(), 1u);
  EXPECT_EQ(constant(unit, 1).sectionMask(), 2u);
  // A compiler-made name is shown nowhere.
  EXPECT_EQ(constant(unit, 2).sectionMask(), 0u);
}

TEST(ConstDeclareParserTest, UndecodableTypesFail) {
  UnitWriter writer = typesUnit();
  writer.constant({"Unused", 0x40}, 99, 1);
  ParsedUnit unit(writer.endOfUnit().data());
  const struct {
    std::size_t declaration;
    std::string message;
  } cases[] = {
      // A type index out of use reads as the type Unknown.
      {0, "Unknown type: Unknown, its value need to be deduced."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    try {
      constant(unit, c.declaration).valueText();
      FAIL() << "no exception";
    } catch (const DcuException &error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

// Types: 1 Integer, 2 Pointer, 3 Graphics.TColor, 4 Graphics.TKind (imported, members unknown),
// 5 an enumeration of four members with type data, 6 set of it, 7 the subrange 0 .. 255,
// 8 a set of it from byte 1 on, 9 set of TKind from byte 2 on, 10 the characters #0 .. #255,
// 11 a set of them from byte 12 ('`' .. 'g') on, 12 the compiler-made import Hidden.:1, 13 a
// set of it.
UnitWriter valuesUnit() {
  UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"}, {{'f', "Integer"}, {'f', "Pointer"}})
      .uses(0x64, {"Graphics"}, {{'f', "TColor"}, {'f', "TKind"}})
      .enumType(0, 0, 3, 1)
      .setTypeFrom(5, 0, 1)
      .range(0x44, 0, 255, 1)
      .setTypeFrom(7, 1, 1)
      .setTypeFrom(4, 2, 4)
      .range(0x42, 0, 255, 1)
      .setTypeFrom(10, 12, 4)
      .uses(0x64, {"Hidden"}, {{'f', ":1"}})
      .setTypeFrom(12, 0, 1);
  for (const char *member : {"kA", "kB", "kC", "kD"})
    writer.constant({member, 0x40}, 5, member[1] - 'A');
  return writer;
}

struct ValueCase {
  const char *what;
  std::uint64_t typeIndex;
  std::int64_t value;              // used when bytes is empty
  std::vector<std::uint8_t> bytes; // the value bytes
  const char *line;
};

const ValueCase kValueCases[] = {
    // Set bits name the members by position; a set is written bare, without a cast.
    {"members", 6, 0, {0b1010}, "Name = [kB, kD];"},
    {"empty set, packed", 6, 0, {}, "Name = [];"},
    // Bits count from the type's first byte: bit 0 of byte 1 is 8. Runs of numbers fold; a
    // first byte read as 0 would give 0 .. 2.
    {"numbers from byte 1", 8, 0, {0b10111}, "Name = [8..10, 12];"},
    // Members of an imported enumeration are known by their ordinal only (16 and 39 from
    // byte 2 on); names would be a guess.
    {"imported members", 9, 0, {1, 0, 0x80, 0}, "Name = [Graphics.TKind(16), Graphics.TKind(39)];"},
    // Characters fold into ranges as well: 'a' is bit 1 of byte 12.
    {"characters", 11, 0, {0b1110, 0, 0, 1}, "Name = ['a'..'c', 'x'];"},
    // Members of an unnamed enumeration of another unit have no name to write, nor a type name
    // to cast to: their ordinals in a comment.
    {"unnamed imported members", 13, 0, {0b101},
     "Name = [{ members by ordinal, named in Hidden: 0, 2 }];"},
    // An imported ordinal type writes its bits in a cast of its own, with as many digits as
    // the smallest width that holds them; the constant does not wrap it in a second cast.
    {"imported ordinal", 3, 0xA6CAF0, {}, "Name = Graphics.TColor($00A6CAF0);"},
    {"imported ordinal, one byte", 3, 5, {}, "Name = Graphics.TColor($05);"},
    // A negative value stays signed rather than turning into 64 bits of ones.
    {"imported ordinal, negative", 3, -1, {}, "Name = Graphics.TColor(-1);"},
    // Pointers: 0 is nil, any other value a cast of the number that the record holds.
    {"nil pointer", 2, 0, {}, "Name = nil;"},
    {"pointer value", 2, -1, {}, "Name = Pointer(-1);"},
    // Other basic types keep their cast.
    {"integer", 1, 7, {}, "Name = Integer(7);"},
};

TEST(ConstDeclareParserTest, SetsPointersAndImportedOrdinals) {
  for (const ValueCase &c : kValueCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = valuesUnit();
    if (c.bytes.empty())
      writer.constant({"Name", 0x40}, c.typeIndex, c.value);
    else
      writer.constantBytes({"Name", 0x40}, c.typeIndex, c.bytes, 4);
    // The end of the unit makes the member constants the enumeration's members.
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
    EXPECT_EQ(dynamic_cast<const ConstDeclareParser &>(*unit->declarations.back()).text().lines(),
              std::vector<std::string>{c.line});
  }
}

TEST(ConstDeclareParserTest, SetMembersWithoutKnownNamesFail) {
  const struct {
    std::uint64_t typeIndex;
    std::uint8_t bits;
    const char *message;
  } cases[] = {
      // Bit 4 of a set of the four-member enumeration has no member.
      {6, 0b10000, "The member 4 of a set of (kA, kB, kC, kD) has no known name; its value need "
                   "to be deduced."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    UnitWriter writer = valuesUnit();
    writer.constantBytes({"Past", 0x40}, c.typeIndex, {c.bits}, 4);
    ParsedUnit unit(writer.endOfUnit().data());
    try {
      dynamic_cast<const ConstDeclareParser &>(*unit->declarations.back()).valueText();
      FAIL() << "no exception";
    } catch (const DcuException &error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(ConstDeclareParserTest, ValueBytesPastTheEndFail) {
  UnitWriter writer = typesUnit();
  writer.u8(0x25).nameFlags("Cut", 0).packedUInt(3).packedUInt(0).packedUInt(8).bytes({1, 2});
  EXPECT_NE(test::parseError(writer.data()).find("Unit data ends early"), std::string::npos);
}

} // namespace
} // namespace unitrev
