#include "parsers/types/typedefineparser.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/arraydefineparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"
#include "parsers/types/shortstringdefineparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// A unit of the header, the given records and the end-of-unit record.
std::vector<std::uint8_t> unitOf(const UnitWriter &records) {
  std::vector<std::uint8_t> bytes = UnitWriter().header().data();
  bytes.insert(bytes.end(), records.data().begin(), records.data().end());
  bytes.push_back(UnitWriter().endOfUnit().data().front());
  return bytes;
}

struct DefinitionCase {
  const char *fault;
  UnitWriter records;
  std::uint64_t index;
  const char *text;
};

const DefinitionCase kDefinitionCases[] = {
    // Integer is the full 32-bit range only.
    {"full range named Integer", UnitWriter().range('D', INT32_MIN, INT32_MAX), 1, "Integer"},
    {"one short of the full range", UnitWriter().range('V', -2147483647, 2147483647), 1,
     "-2147483647 .. 2147483647"},
    // Bounds are 64-bit: truncating to 32 bits would print -1.
    {"bounds wider than 32 bits", UnitWriter().range('D', 0, 4294967295), 1, "0 .. 4294967295"},
    {"negative integer bounds", UnitWriter().range('V', -1, 1), 1, "-1 .. 1"},
    // The full character ranges are named by their size, not by the tag.
    {"byte range of a char tag", UnitWriter().range('B', 0, 255), 1, "AnsiChar"},
    {"byte range of a wide char tag", UnitWriter().range('Q', 0, 255), 1, "AnsiChar"},
    {"word range of a char tag", UnitWriter().range('B', 0, 65535), 1, "WideChar"},
    {"word range of a wide char tag", UnitWriter().range('Q', 0, 65535), 1, "WideChar"},
    {"printable bounds quoted", UnitWriter().range('B', 32, 126), 1, "' ' .. '~'"},
    {"quote doubled", UnitWriter().range('Q', 39, 39), 1, "'''' .. ''''"},
    {"control characters as #n", UnitWriter().range('B', 0, 31), 1, "#0 .. #31"},
    // A one-byte bound is a code point, not a byte of the code page.
    {"byte bound above 127 as code point", UnitWriter().range('B', 0xE9, 0xFF), 1,
     "'\xC3\xA9' .. '\xC3\xBF'"},
    {"wide bound encoded as UTF-8", UnitWriter().range('Q', 0x41, 0x3A9), 1, "'A' .. '\xCE\xA9'"},
    // Only the low 16 bits of a character bound count.
    {"bound above 16 bits", UnitWriter().range('Q', 0x10041, 0x1005A), 1, "'A' .. 'Z'"},
    {"packed array", UnitWriter().range('D', 0, 9).range('B', 0, 255).arrayType(1, 2, 1), 3,
     "packed array [0 .. 9] of AnsiChar"},
    // Only bit 0 of the flags means packed.
    {"unpacked array with other flags",
     UnitWriter().range('D', 0, 9).range('B', 0, 255).arrayType(1, 2, 2), 3,
     "array [0 .. 9] of AnsiChar"},
    {"array of an unknown element type", UnitWriter().range('D', 1, 3).arrayType(1, 7), 2,
     "array [1 .. 3] of Unknown"},
    {"shortest short string", UnitWriter().shortString(1), 1, "string[0]"},
    {"longest short string", UnitWriter().shortString(256), 1, "string[255]"},
    {"set of an anonymous subrange", UnitWriter().range('D', 0, 31).setType(1), 2,
     "set of 0 .. 31"},
    {"set of nothing", UnitWriter().setType(0), 1, "set of Unknown"},
    {"void type", UnitWriter().voidType(), 1, "Void"},
    {"enumeration subrange without base", UnitWriter().enumType(0, 1, 2), 1, "(Unknowns)"},
    {"enumeration subrange of an imported type",
     UnitWriter().uses('d', {"System"}, {{'f', "Boolean"}}).enumType(1, 0, 1), 2, "(Unknowns)"},
    // The base must be an enumeration, not any type.
    {"enumeration subrange of a subrange", UnitWriter().range('D', 0, 9).enumType(1, 1, 2), 2,
     "(Unknowns)"},
};

TEST(TypeDefineParserTest, DefinitionTexts) {
  for (const DefinitionCase &c : kDefinitionCases) {
    SCOPED_TRACE(c.fault);
    ParsedUnit unit(unitOf(c.records));
    EXPECT_EQ(unit->typeDefinition(c.index), c.text);
  }
}

TEST(TypeDefineParserTest, EnumerationTextsComeFromMembers) {
  // 1: the enumeration, 2: a subrange of it.
  ParsedUnit unit(unitOf(UnitWriter().enumType(1, 0, 3, 4).enumType(1, 1, 2)));
  auto *base = dynamic_cast<EnumDefineParser *>(unit->typeAt(1));
  auto *subrange = dynamic_cast<EnumDefineParser *>(unit->typeAt(2));
  ASSERT_NE(base, nullptr);
  ASSERT_NE(subrange, nullptr);
  EXPECT_EQ(subrange->definitionText(), "(Unknowns)"); // no members yet

  base->members = {"A", "B", "C", "D"};
  EXPECT_EQ(base->definitionText(), "(A, B, C, D)");
  EXPECT_EQ(subrange->definitionText(), "B .. C");

  // Member texts stand as they are, values included.
  base->members = {"A = 1", "B = 5", "C = 7"};
  EXPECT_EQ(subrange->definitionText(), "B = 5 .. C = 7");

  struct Bounds {
    const char *fault;
    std::int64_t low, high;
    const char *text;
  };
  // Bounds that are no positions in the member list are written as numbers.
  const Bounds outside[] = {
      {"negative low bound", -1, 1, "-1 .. 1"},
      {"high bound at the member count", 1, 3, "1 .. 3"},
      {"bounds far past the list", 5, 7, "5 .. 7"},
  };
  for (const Bounds &b : outside) {
    SCOPED_TRACE(b.fault);
    subrange->low = b.low;
    subrange->high = b.high;
    EXPECT_EQ(subrange->definitionText(), b.text);
  }
}

TEST(TypeDefineParserTest, CharacterBoundInTheSurrogateRangeFails) {
  ParsedUnit unit(unitOf(UnitWriter().range('Q', 0x41, 0xD800)));
  EXPECT_THROW(unit->typeDefinition(1), EncodingException);
}

// Anonymous types are written inside each other; a type that contains itself has no text.
TEST(TypeDefineParserTest, TypeContainingItselfFails) {
  ParsedUnit unit(unitOf(UnitWriter().setType(2).arrayType(1, 1)));
  try {
    unit->typeDefinition(1);
    FAIL() << "no error";
  } catch (const DcuException &error) {
    EXPECT_STREQ(error.what(),
                 "The type at $11 refers to itself or nests more than 64 types deep.");
  }
  // The failure leaves no state behind: other types are still written.
  ParsedUnit other(unitOf(UnitWriter().range('D', 0, 31).setType(1)));
  EXPECT_EQ(other->typeDefinition(2), "set of 0 .. 31");
}

TEST(TypeDefineParserTest, ReadsEveryFieldOfTheRecord) {
  // A short string and an array with the same fields: 'K' has one more packed integer.
  UnitWriter records;
  records.u8(0x4B).packedUInt(2).packedUInt(256).packedUInt(3).packedUInt(40);
  records.u8(0x01).packedUInt(5).packedUInt(6).packedUInt(300); // flags, index, element, extra1
  records.u8(0x4C).packedUInt(2).packedUInt(256).packedUInt(3).packedUInt(40);
  records.u8(0x01).packedUInt(5).packedUInt(6);
  records.voidType();
  ParsedUnit unit(unitOf(records));
  ASSERT_EQ(unit->types.size(), 3u);
  auto *shortString = dynamic_cast<ShortStringDefineParser *>(unit->typeAt(1));
  auto *array = dynamic_cast<ArrayDefineParser *>(unit->typeAt(2));
  ASSERT_NE(shortString, nullptr);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(dynamic_cast<ShortStringDefineParser *>(array), nullptr);
  for (const ArrayDefineParser *parsed : {static_cast<ArrayDefineParser *>(shortString), array}) {
    EXPECT_EQ(parsed->dataSize, 2u);
    EXPECT_EQ(parsed->size, 256u);
    EXPECT_EQ(parsed->extra, 3u);
    EXPECT_EQ(parsed->dataOffset, 40u);
    EXPECT_EQ(parsed->flags, 1u);
    EXPECT_EQ(parsed->indexType, 5u);
    EXPECT_EQ(parsed->elementType, 6u);
  }
  EXPECT_TRUE(shortString->isShortString);
  EXPECT_EQ(shortString->extra1, 300u);
  EXPECT_FALSE(array->isShortString);
  EXPECT_EQ(array->recordPosition(), 0x1Cu);
  // Definitions without data in the code block are no block owners; the others are.
  EXPECT_EQ(unit->blockOwners.size(), 2u);
}

TEST(TypeDefineParserTest, RecordTagChoosesTheKindOfSubrange) {
  struct TagCase {
    std::uint8_t tag;
    RangeType kind;
  };
  const TagCase cases[] = {{'B', RangeType::Char},
                           {'D', RangeType::Integer},
                           {'Q', RangeType::WideChar},
                           {'V', RangeType::Integer}};
  for (const TagCase &c : cases) {
    SCOPED_TRACE(c.tag);
    ParsedUnit unit(unitOf(UnitWriter().range(c.tag, -3, 70000, 4).voidType()));
    const auto *range = dynamic_cast<RangeDefineParser *>(unit->typeAt(1));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->rangeType, c.kind);
    EXPECT_EQ(range->low, -3);
    EXPECT_EQ(range->high, 70000);
    EXPECT_EQ(range->size, 4u);
    EXPECT_EQ(unit->blockOwners.size(), 1u);
    EXPECT_EQ(unit->types.size(), 2u);
  }
}

} // namespace
} // namespace unitrev
