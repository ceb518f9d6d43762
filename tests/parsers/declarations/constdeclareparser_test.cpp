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
    // Subranges and enumerations of the unit are written bare.
    {"subrange", 5, 7, {}, false, "Name = 7;"},
    {"enumeration", 6, 1, {}, false, "Name = 1;"},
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
    ParsedUnit unit(writer.data(), test::testSettings(c.debug));
    const DcuStringArray text = constant(unit, 0).text();
    EXPECT_EQ(text.contentType(), ContentType::Const);
    EXPECT_EQ(text.lines(), std::vector<std::string>{c.line});
  }
}

TEST(ConstDeclareParserTest, ReadsBothValueFormsAndNothingMore) {
  UnitWriter writer = typesUnit();
  writer.constant({"Packed", 0x40, 1, 2, 0xABCD}, 3, -70000, 9)
      .constantBytes({"Bytes", 0}, 1, {1, 2, 3})
      .constant({"Next", 0}, 3, 1);
  ParsedUnit unit(writer.data());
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
  ParsedUnit unit(writer.data());
  EXPECT_EQ(constant(unit, 0).sectionMask(), 1u);
  EXPECT_EQ(constant(unit, 1).sectionMask(), 2u);
  // A compiler-made name is shown nowhere.
  EXPECT_EQ(constant(unit, 2).sectionMask(), 0u);
}

TEST(ConstDeclareParserTest, UndecodableTypesFail) {
  UnitWriter writer = typesUnit();
  writer.constant({"OfSet", 0x40}, 7, 1).constant({"Unused", 0x40}, 99, 1);
  ParsedUnit unit(writer.data());
  const struct {
    std::size_t declaration;
    std::string message;
  } cases[] = {
      // A set has no value text of its own.
      {0, fmt::format("Unknown type: {}, its value need to be deduced.", unit->typeDefinition(7))},
      // A type index out of use reads as the type Unknown.
      {1, "Unknown type: Unknown, its value need to be deduced."},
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

TEST(ConstDeclareParserTest, ValueBytesPastTheEndFail) {
  UnitWriter writer = typesUnit();
  writer.u8(0x25).nameFlags("Cut", 0).packedUInt(3).packedUInt(0).packedUInt(8).bytes({1, 2});
  EXPECT_NE(test::parseError(writer.data()).find("Unit data ends early"), std::string::npos);
}

} // namespace
} // namespace unitrev
