#include "parsers/declarations/valuedecoder.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "parsers/declarations/baseparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kUnicodeVersion = 14; // the version of every accepted unit
constexpr std::uint32_t kAnsiVersion = 0;     // strings with the short header

Bytes littleEndian(std::uint64_t value, int width) {
  Bytes bytes;
  for (int i = 0; i < width; ++i)
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return bytes;
}

Bytes doubleBytes(double value) { return littleEndian(std::bit_cast<std::uint64_t>(value), 8); }

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes &part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The long string header: code page, element size, reference count -1, length.
Bytes longHeader(std::uint16_t codePage, std::uint16_t elementSize, std::uint32_t length) {
  return concat({littleEndian(codePage, 2), littleEndian(elementSize, 2),
                 littleEndian(0xFFFFFFFF, 4), littleEndian(length, 4)});
}

std::string decodeByName(std::string_view typeName, const Bytes &bytes, std::uint64_t offset = 0,
                         std::uint32_t version = kUnicodeVersion, std::uint32_t codePage = 0) {
  Settings settings = test::testSettings();
  settings.codePage = codePage;
  DcuParser unit(settings);
  unit.version = version;
  return unit.decodeValueByName(typeName, bytes, offset);
}

// The message of the DcuException, and whether it is the encoding kind.
struct Failure {
  std::string message;
  bool encoding = false;
  bool operator==(const Failure &) const = default;
};

void PrintTo(const Failure &failure, std::ostream *out) {
  *out << (failure.encoding ? "encoding error: " : "error: ") << failure.message;
}

template <class Call> Failure failureOf(Call call) {
  try {
    call();
  } catch (const DcuException &error) {
    return {error.what(), dynamic_cast<const EncodingException *>(&error) != nullptr};
  }
  return {"no error"};
}

struct BasicCase {
  const char *typeName;
  Bytes bytes;
  const char *expected;
};

const BasicCase kBasicCases[] = {
    // Unsigned and signed reads of every width; a wrong signedness shows in the top bit.
    {"Byte", {0xFF}, "255"},
    {"UInt8", {0x80}, "128"},
    {"Int8", {0xFF}, "-1"},
    {"ShortInt", {0x80}, "-128"},
    {"Word", {0xFF, 0xFF}, "65535"},
    {"UInt16", {0x34, 0x12}, "4660"},
    {"Int16", {0x00, 0x80}, "-32768"},
    {"SmallInt", {0xFF, 0xFF}, "-1"},
    {"Int32", {0xFF, 0xFF, 0xFF, 0xFF}, "-1"},
    {"Integer", {0x00, 0x00, 0x00, 0x80}, "-2147483648"},
    {"LongInt", {0x2A, 0x00, 0x00, 0x00}, "42"},
    {"NativeInt", {0xFE, 0xFF, 0xFF, 0xFF}, "-2"},
    {"UInt32", {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},
    {"Cardinal", {0x00, 0x00, 0x00, 0x80}, "2147483648"},
    {"LongWord", {0x01, 0x00, 0x00, 0x00}, "1"},
    {"NativeUInt", {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},
    {"Int64", littleEndian(~0ULL, 8), "-1"},
    {"UInt64", littleEndian(~0ULL, 8), "18446744073709551615"},
    // Comp is a signed 64-bit integer.
    {"Comp", littleEndian(~0ULL, 8), "-1"},
    // Bytes after the value are not part of it.
    {"Byte", {0x05, 0xFF}, "5"},
    // Boolean is True for exactly 1; the other booleans for anything but 0, in every byte.
    {"Boolean", {1}, "True"},
    {"Boolean", {2}, "False"},
    {"Boolean", {0}, "False"},
    {"ByteBool", {2}, "True"},
    {"ByteBool", {0}, "False"},
    {"WordBool", {0x00, 0x01}, "True"},
    {"LongBool", {0x00, 0x00, 0x00, 0x01}, "True"},
    {"LongBool", {0x00, 0x00, 0x00, 0x00}, "False"},
    // The fewest digits that read back as the same value (six would round most values), in
    // %g's form: exponent form where the digits end before the decimal point.
    {"Double", doubleBytes(0.1), "0.1"},
    {"Double", doubleBytes(1234567.0), "1234567"},
    {"Double", doubleBytes(100000.0), "1e+05"},
    {"Double", doubleBytes(0.1 + 0.2), "0.30000000000000004"},
    {"Double", doubleBytes(std::numeric_limits<double>::max()), "1.7976931348623157e+308"},
    {"Real", doubleBytes(-2.5e-5), "-2.5e-05"},
    {"Single", littleEndian(std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()), 4),
     "3.4028235e+38"},
    {"Single", littleEndian(std::bit_cast<std::uint32_t>(0.1f), 4), "0.1"},
    // No literal stands for the infinities and NaN: the expressions Delphi's units use.
    {"Double", doubleBytes(-std::numeric_limits<double>::infinity()), "-1.0 / 0.0"},
    {"Single",
     littleEndian(std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()), 4),
     "0.0 / 0.0"},
    // Currency counts ten-thousandths, signed: its exact decimal.
    {"Currency", littleEndian(12345, 8), "1.2345"},
    {"Currency", littleEndian(10000000000000, 8), "1000000000"},
    {"Currency", littleEndian(0x7FFFFFFFFFFFFFFF, 8), "922337203685477.5807"},
    {"Currency", littleEndian(0x8000000000000000, 8), "-922337203685477.5808"},
    {"Currency", littleEndian(static_cast<std::uint64_t>(-15000), 8), "-1.5"},
    {"Extended", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xFF, 0x3F}, "1.5"},
    // AnsiChar through the code page option (0: 1252) and the literal rules.
    {"AnsiChar", {65}, "'A'"},
    {"AnsiChar", {9}, "#9"},
    {"AnsiChar", {39}, "''''"},
    {"AnsiChar", {0xE9}, "'\xC3\xA9'"},
    // In Unicode versions Char is one UTF-16 unit.
    {"Char", {0x3A, 0x26}, "'\xE2\x98\xBA'"},
    {"WideChar", {0x41, 0x00}, "'A'"},
    {"UCS2Char", {0xE9, 0x00}, "'\xC3\xA9'"},
    {"UCS4Char", {0x00, 0xF6, 0x01, 0x00}, "'\xF0\x9F\x98\x80'"},
    // PAnsiChar values have no text and read nothing.
    {"PAnsiChar", {}, ""},
};

TEST(ValueDecoderTest, BasicTypes) {
  for (const BasicCase &c : kBasicCases) {
    SCOPED_TRACE(c.typeName);
    EXPECT_EQ(decodeByName(c.typeName, c.bytes), c.expected);
  }
}

TEST(ValueDecoderTest, CharOfOlderVersionsIsOneByte) {
  // One byte through the code page option, not a UTF-16 unit.
  EXPECT_EQ(decodeByName("Char", {0xE9, 0x26}, 0, kAnsiVersion), "'\xC3\xA9'");
  EXPECT_EQ(decodeByName("Char", {0xE9}, 0, kAnsiVersion, 1251), "'\xD0\xB9'");
}

TEST(ValueDecoderTest, ExtendedByHardwareAndByFields) {
  struct Case {
    const char *what;
    Bytes bytes;
    const char *expected;
  };
  const Case cases[] = {
      {"1.5", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xFF, 0x3F}, "1.5"},
      // Rounded mantissa and the sign bit.
      {"-0.1", {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0xBF}, "-0.1"},
      {"1e10", {0x00, 0x00, 0x00, 0x00, 0x00, 0xF9, 0x02, 0x95, 0x20, 0x40}, "1e+10"},
      {"zero", {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}, "0"},
      {"negative zero", {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}, "-0"},
      // The exponent range of long double, far beyond a double's.
      {"largest",
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F},
       "1.189731495357231765e+4932"},
      // Denormals have no integer bit and the smallest exponent.
      {"smallest denormal", {0x01, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}, "4e-4951"},
      {"negative infinity", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}, "-1.0 / 0.0"},
      {"nan", {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}, "0.0 / 0.0"},
      // Encodings the x87 refuses: a normal exponent without the integer bit, and an
      // infinity without it.
      {"unnormal", {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}, "0.0 / 0.0"},
      {"pseudo-infinity", {0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F}, "0.0 / 0.0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeByName("Extended", c.bytes), c.expected);
    // The decoding by fields gives the very value that the text reads back as.
    const long double fields =
        extendedFromFields(std::span<const std::uint8_t, 10>(c.bytes.data(), 10));
    if (std::isnan(fields))
      EXPECT_STREQ(c.expected, "0.0 / 0.0");
    else if (std::isinf(fields))
      EXPECT_STREQ(c.expected, fields < 0 ? "-1.0 / 0.0" : "1.0 / 0.0");
    else
      EXPECT_EQ(fields, std::strtold(c.expected, nullptr));
  }
}

struct StringCase {
  const char *what;
  const char *typeName;
  Bytes bytes;
  std::uint64_t offset;
  const char *expected;
  std::uint32_t version = kUnicodeVersion;
  std::uint32_t codePage = 0;
};

const StringCase kStringCases[] = {
    // The header's code page converts the characters.
    {"AnsiString 1252", "AnsiString", concat({longHeader(1252, 1, 1), {0xE9}}), 12, "'\xC3\xA9'"},
    {"AnsiString 1251", "AnsiString", concat({longHeader(1251, 1, 1), {0xE9}}), 12, "'\xD0\xB9'"},
    // The header is read backwards from p, wherever p lies in the view.
    {"header after other bytes", "AnsiString",
     concat({{0x11, 0x22}, longHeader(1252, 1, 2), {'h', 'i'}}), 14, "'hi'"},
    // Older versions: the short header and the code page option.
    {"AnsiString short header", "AnsiString",
     concat({littleEndian(0xFFFFFFFF, 4), littleEndian(2, 4), {'h', 0xE9}}), 8, "'h\xD0\xB9'",
     kAnsiVersion, 1251},
    {"UTF8String", "UTF8String", concat({longHeader(65001, 1, 2), {0xC3, 0xA9}}), 12, "'\xC3\xA9'"},
    // Length counts elements: 2 units are 4 bytes; the terminator after them is not read.
    {"UnicodeString", "UnicodeString",
     concat({longHeader(1200, 2, 2), {0x41, 0x00, 0xE9, 0x00, 0x00, 0x00}}), 12, "'A\xC3\xA9'"},
    {"UnicodeString with a pair", "UnicodeString",
     concat({longHeader(1200, 2, 2), {0x3D, 0xD8, 0x00, 0xDE}}), 12, "'\xF0\x9F\x98\x80'"},
    {"UnicodeString control", "UnicodeString",
     concat({longHeader(1200, 2, 3), {'a', 0, 13, 0, 'b', 0}}), 12, "'a'#13'b'"},
    {"empty UnicodeString", "UnicodeString", longHeader(1200, 2, 0), 12, "''"},
    // System's import "string" (a parameter default of DSClientRest.dcu) is UnicodeString;
    // it was an unknown type that refused the unit.
    {"string", "string", concat({longHeader(1200, 2, 1), {'x', 0}}), 12, "'x'"},
    // The WideString length word counts bytes: 6 bytes are 3 units.
    {"WideString", "WideString", concat({littleEndian(6, 4), {'A', 0, 'B', 0, 'C', 0}}), 4,
     "'ABC'"},
};

TEST(ValueDecoderTest, StringsInEachHeaderLayout) {
  for (const StringCase &c : kStringCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeByName(c.typeName, c.bytes, c.offset, c.version, c.codePage), c.expected);
  }
}

struct FailureCase {
  const char *what;
  const char *typeName;
  Bytes bytes;
  std::uint64_t offset;
  Failure expected;
};

const FailureCase kFailureCases[] = {
    // Names outside the table, looked up case-sensitively.
    {"Real48",
     "Real48",
     {0, 0, 0, 0, 0, 0},
     0,
     {"Unknown type: Real48, its value need to be deduced."}},
    {"lower case",
     "integer",
     {0, 0, 0, 0},
     0,
     {"Unknown type: integer, its value need to be deduced."}},
    {"set type",
     "set of Byte",
     {0},
     0,
     {"Unknown type: set of Byte, its value need to be deduced."}},
    // Values cut short, or starting past the end of the view.
    {"short Int32",
     "Int32",
     {1, 2, 3},
     0,
     {"The value of type Int32 at offset 0 reaches past its data."}},
    {"Int16 at the last byte",
     "Int16",
     {1, 2, 3, 4},
     3,
     {"The value of type Int16 at offset 3 reaches past its data."}},
    {"offset past the view",
     "Byte",
     {1, 2},
     5,
     {"The value of type Byte at offset 5 reaches past its data."}},
    {"short Extended",
     "Extended",
     Bytes(9, 0),
     0,
     {"The value of type Extended at offset 0 reaches past its data."}},
    // String headers that do not fit before p.
    {"no room for the header",
     "UnicodeString",
     Bytes(8, 0),
     8,
     {"The header of the UnicodeString value at offset 8 lies outside its data."}},
    {"header past the view",
     "WideString",
     Bytes(4, 0),
     6,
     {"The header of the WideString value at offset 6 lies outside its data."}},
    // Lengths beyond the view, the largest of them without overflow.
    {"one unit too many",
     "UnicodeString",
     concat({longHeader(1200, 2, 3), Bytes(4, 0x41)}),
     12,
     {"The value of type UnicodeString at offset 12 reaches past its data."}},
    {"largest length",
     "UnicodeString",
     longHeader(1200, 0xFFFF, 0xFFFFFFFF),
     12,
     {"The value of type UnicodeString at offset 12 reaches past its data."}},
    {"largest WideString",
     "WideString",
     littleEndian(0xFFFFFFFF, 4),
     4,
     {"The value of type WideString at offset 4 reaches past its data."}},
    {"short AnsiString",
     "AnsiString",
     concat({longHeader(1252, 1, 2), {'a'}}),
     12,
     {"The value of type AnsiString at offset 12 reaches past its data."}},
    // UTF-16 text that cannot be encoded.
    {"odd WideString",
     "WideString",
     concat({littleEndian(3, 4), {'A', 0, 'B'}}),
     4,
     {"UTF-16 text has an odd byte count: 3.", true}},
    {"odd UnicodeString",
     "UnicodeString",
     concat({longHeader(1200, 1, 3), {'A', 0, 'B'}}),
     12,
     {"UTF-16 text has an odd byte count: 3.", true}},
    {"unpaired surrogate",
     "UnicodeString",
     concat({longHeader(1200, 2, 1), {0x00, 0xDC}}),
     12,
     {"Unpaired UTF-16 surrogate $DC00 at byte 0 of the text.", true}},
    // Characters that are no code point.
    {"WideChar surrogate", "WideChar", {0x00, 0xD8}, 0, {"Cannot encode U+D800 as UTF-8.", true}},
    {"Char surrogate", "Char", {0xFF, 0xDF}, 0, {"Cannot encode U+DFFF as UTF-8.", true}},
    {"UCS4Char past Unicode",
     "UCS4Char",
     {0x00, 0x00, 0x11, 0x00},
     0,
     {"Cannot encode U+110000 as UTF-8.", true}},
    // A code page in the header that does not exist.
    {"unknown header code page",
     "AnsiString",
     concat({longHeader(12345, 1, 1), {'a'}}),
     12,
     {"CodePage.convert from: 12345 to 65001"}},
};

TEST(ValueDecoderTest, Failures) {
  for (const FailureCase &c : kFailureCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failureOf([&] { decodeByName(c.typeName, c.bytes, c.offset); }), c.expected);
  }
}

// Types 1 to 4: an enumeration, and character, wide-character and integer subranges, each
// with a name.
std::vector<std::uint8_t> ordinalTypes() {
  return test::UnitWriter()
      .header()
      .enumType(0, 0, 2)
      .range('B', 'A', 'Z', 1)
      .range('Q', 0, 0x3000, 2)
      .range('D', -10, 10, 4)
      .typeDeclaration("TColor", 0, 1)
      .typeDeclaration("TLetter", 0, 2)
      .typeDeclaration("TWide", 0, 3)
      .typeDeclaration("TSmall", 0, 4)
      .endOfUnit()
      .data();
}

// A value decoded by type index from bytes at an offset, and its expected text.
struct ValueCase {
  const char *what;
  std::uint64_t typeIndex;
  Bytes bytes;
  std::uint64_t offset;
  const char *expected;
};

TEST(ValueDecoderTest, EnumerationsAndSubranges) {
  using Case = ValueCase;
  const Case cases[] = {
      // Ordinals are signed, as wide as the bytes after offset.
      {"enumeration width 8", 1, littleEndian(~0ULL, 8), 0, "-1"},
      {"enumeration width 1", 1, {0xFF}, 0, "-1"},
      {"enumeration width 2", 1, {0x34, 0x12}, 0, "4660"},
      {"integer subrange width 4", 4, {0xFE, 0xFF, 0xFF, 0xFF}, 0, "-2"},
      {"width after offset", 4, {0x00, 0x00, 0xF6}, 2, "-10"},
      // Character subranges read one byte or one UTF-16 unit at p, whatever the width.
      {"character subrange", 2, littleEndian(0xE9, 8), 0, "'\xC3\xA9'"},
      {"wide-character subrange", 3, littleEndian(0x263A, 8), 0, "'\xE2\x98\xBA'"},
  };
  test::ParsedUnit unit(ordinalTypes());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unit->decodeValue(c.typeIndex, c.bytes, c.offset), c.expected);
  }
  // The packed-integer constants come through the 8-byte buffer.
  EXPECT_EQ(unit->ordinalValueText(1, static_cast<std::uint64_t>(-1)), "-1");
  EXPECT_EQ(unit->ordinalValueText(4, 7), "7");
  EXPECT_EQ(unit->ordinalValueText(2, 'A'), "'A'");
}

TEST(ValueDecoderTest, OrdinalFailures) {
  struct Case {
    const char *what;
    std::uint64_t typeIndex;
    Bytes bytes;
    std::uint64_t offset;
    Failure expected;
  };
  const Case cases[] = {
      // Only 1, 2, 4 and 8 bytes are ordinal widths.
      {"width 3",
       4,
       {1, 2, 3},
       0,
       {"The ordinal value of type TSmall at offset 0 is 3 bytes wide; it must be 1, 2, 4 or 8."}},
      {"width 0",
       1,
       {1, 2},
       2,
       {"The ordinal value of type TColor at offset 2 is 0 bytes wide; it must be 1, 2, 4 or 8."}},
      {"offset past the view",
       1,
       {1},
       3,
       {"The value of type TColor at offset 3 reaches past its data."}},
      {"character past the view",
       2,
       {},
       0,
       {"The value of type TLetter at offset 0 reaches past its data."}},
      {"wide character surrogate", 3, {0x00, 0xD8}, 0, {"Cannot encode U+D800 as UTF-8.", true}},
      // Index 0 resolves to no type and goes to the basic names as "Unknown".
      {"no type", 0, {1}, 0, {"Unknown type: Unknown, its value need to be deduced."}},
  };
  test::ParsedUnit unit(ordinalTypes());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failureOf([&] { unit->decodeValue(c.typeIndex, c.bytes, c.offset); }), c.expected);
  }
}

// Types of the array and short string tests, by index: four imported from System, then the
// unit's own, each declared under the name that the messages show.
enum ArrayType : std::uint64_t {
  kByte = 1,
  kWord,
  kUnicodeString,
  kShortString,
  kThree,     // 0 .. 2
  kTwo,       // 0 .. 1
  kOne,       // 0 .. 0
  kLetters,   // 'a' .. 'c'
  kColor,     // an enumeration of the values 1 .. 3, without members
  kSigned,    // -5 .. 5 in one byte
  kName,      // string[3]
  kBytes,     // array [0 .. 2] of Byte
  kByColor,   // array [TColor] of Word
  kByLetter,  // array ['a' .. 'c'] of Byte
  kSignedTwo, // array [0 .. 1] of TSigned
  kMatrix,    // array [0 .. 1] of TBytes
  kNames,     // array [0 .. 1] of TName
  kTexts,     // array [0 .. 1] of UnicodeString
  kByByte,    // array [Byte] of Byte: an index type without bounds in the unit
  kUneven,    // array [0 .. 2] of Byte in 4 bytes
  kSelf,      // array [0 .. 0] of itself
};

std::vector<std::uint8_t> arrayTypes() {
  test::UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"},
            {{'f', "Byte"}, {'f', "Word"}, {'f', "UnicodeString"}, {'f', "ShortString"}})
      .range('D', 0, 2, 1)
      .range('D', 0, 1, 1)
      .range('D', 0, 0, 1)
      .range('B', 'a', 'c', 1)
      .enumType(0, 1, 3)
      .range('D', -5, 5, 1)
      .shortString(4)
      .arrayType(kThree, kByte, 0, 3)
      .arrayType(kColor, kWord, 0, 6)
      .arrayType(kLetters, kByte, 0, 3)
      .arrayType(kTwo, kSigned, 0, 2)
      .arrayType(kTwo, kBytes, 0, 6)
      .arrayType(kTwo, kName, 0, 8)
      .arrayType(kTwo, kUnicodeString, 0, 8)
      .arrayType(kByte, kByte, 0, 256)
      .arrayType(kThree, kByte, 0, 4)
      .arrayType(kOne, kSelf, 0, 4);
  const std::pair<const char *, ArrayType> names[] = {
      {"TColor", kColor},     {"TSigned", kSigned}, {"TName", kName}, {"TBytes", kBytes},
      {"TNoBounds", kByByte}, {"TUneven", kUneven}, {"TSelf", kSelf}};
  for (const auto &[name, index] : names)
    writer.typeDeclaration(name, 0, index);
  return writer.endOfUnit().data();
}

// An array of two strings: the references, then the extra data with the characters they
// refer to, counted from the start of that data (0 is the empty string).
Bytes twoTexts(std::uint32_t first, std::uint32_t second) {
  return concat({littleEndian(first, 4),
                 littleEndian(second, 4),
                 longHeader(1200, 2, 2),
                 {'a', 0, 'b', 0, 0, 0}});
}

TEST(ValueDecoderTest, ArraysElementByElement) {
  using Case = ValueCase;
  const Case cases[] = {
      {"bytes", kBytes, {1, 2, 3}, 0, "(1, 2, 3)"},
      // The array starts at the offset; the bytes after it are not read.
      {"after offset", kBytes, {9, 1, 2, 3, 9}, 1, "(1, 2, 3)"},
      // An enumeration index counts its values from low to high, not from 0.
      {"enumeration index", kByColor, {1, 0, 2, 0, 0xFF, 0xFF}, 0, "(1, 2, 65535)"},
      {"character index", kByLetter, {7, 8, 9}, 0, "(7, 8, 9)"},
      // A subrange element is as wide as the element, not as the rest of the view.
      {"subrange elements", kSignedTwo, {0xFF, 0x05}, 0, "(-1, 5)"},
      {"nested", kMatrix, {1, 2, 3, 4, 5, 6}, 0, "((1, 2, 3), (4, 5, 6))"},
      {"short strings", kNames, {2, 'h', 'i', 0x77, 0, 0x77, 0x77, 0x77}, 0, "('hi', '')"},
      // String elements refer to the data after the array, past the header there.
      {"strings by reference", kTexts, twoTexts(12, 0), 0, "('ab', '')"},
      {"one string twice", kTexts, twoTexts(12, 12), 0, "('ab', 'ab')"},
      {"strings after offset", kTexts, concat({{9}, twoTexts(0, 12)}), 1, "('', 'ab')"},
      // An imported index type without bounds in the unit (Byte) takes its count elsewhere.
      {"imported index type", kByByte, Bytes(256, 0), 0, nullptr},
  };
  test::ParsedUnit unit(arrayTypes());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.expected == nullptr)
      EXPECT_EQ(std::ranges::count(unit->decodeValue(c.typeIndex, c.bytes, c.offset), ','), 255);
    else
      EXPECT_EQ(unit->decodeValue(c.typeIndex, c.bytes, c.offset), c.expected);
  }
}

TEST(ValueDecoderTest, ArrayFailures) {
  struct Case {
    const char *what;
    std::uint64_t typeIndex;
    Bytes bytes;
    Failure expected;
  };
  const Case cases[] = {
      {"uneven elements",
       kUneven,
       Bytes(4, 0),
       {"The 4 bytes of array type TUneven do not divide into the 3 values of its index type "
        "0 .. 2."}},
      // The whole array must lie in the view before any element is read.
      {"short view",
       kBytes,
       {1, 2},
       {"The value of type TBytes at offset 0 reaches past its data."}},
      // An array type that holds itself ends instead of exhausting the stack.
      {"itself",
       kSelf,
       Bytes(4, 0),
       {"The value of array type TSelf nests more than 64 arrays deep."}},
      // A reference is read within the extra data only.
      {"reference past the data",
       kTexts,
       twoTexts(12, 40),
       {"The header of the UnicodeString value at offset 40 lies outside its data."}},
      {"reference into the header",
       kTexts,
       twoTexts(4, 0),
       {"The header of the UnicodeString value at offset 4 lies outside its data."}},
  };
  test::ParsedUnit unit(arrayTypes());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failureOf([&] { unit->decodeValue(c.typeIndex, c.bytes, 0); }), c.expected);
  }
}

// Types of the tests of arrays over an imported index type, by index: imports of System and
// of three other units, then arrays written with the names that the messages show.
enum ImportedIndexType : std::uint64_t {
  kBoolean = 1,
  kSystemByte,
  kInteger,
  kText, // UnicodeString
  kChar,
  kDword, // Windows.DWORD
  kBorderStyle,
  kAlignment,
  kIntegerByBoolean,      // array [Boolean] of Integer, 8 bytes
  kAlignmentByBoolean,    // array [Boolean] of Classes.TAlignment, 2 bytes
  kDwordByBorderStyle,    // array [Forms.TBorderStyle] of Windows.DWORD, 8 bytes
  kIntegerByAlignment,    // array [Classes.TAlignment] of Integer, 12 bytes
  kTextByAlignment,       // array [Classes.TAlignment] of UnicodeString, 8 bytes
  kByteByByte,            // array [Byte] of Byte, 256 bytes
  kByteByChar,            // array [Char] of Byte, 65536 bytes
  kNestedByBoolean,       // array [Boolean] of array [Boolean] of Integer, 16 bytes
  kShortIntegerByBoolean, // array [Boolean] of Integer, 4 bytes
  kUnevenByAlignment,     // array [Classes.TAlignment] of Integer, 10 bytes
};

std::vector<std::uint8_t> importedIndexTypes() {
  test::UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"},
            {{'f', "Boolean"},
             {'f', "Byte"},
             {'f', "Integer"},
             {'f', "UnicodeString"},
             {'f', "Char"}})
      .uses(0x64, {"Windows"}, {{'f', "DWORD"}})
      .uses(0x64, {"Forms"}, {{'f', "TBorderStyle"}})
      .uses(0x64, {"Classes"}, {{'f', "TAlignment"}})
      .arrayType(kBoolean, kInteger, 0, 8)
      .arrayType(kBoolean, kAlignment, 0, 2)
      .arrayType(kBorderStyle, kDword, 0, 8)
      .arrayType(kAlignment, kInteger, 0, 12)
      .arrayType(kAlignment, kText, 0, 8)
      .arrayType(kSystemByte, kSystemByte, 0, 256)
      .arrayType(kChar, kSystemByte, 0, 65536)
      .arrayType(kBoolean, kIntegerByBoolean, 0, 16)
      .arrayType(kBoolean, kInteger, 0, 4)
      .arrayType(kAlignment, kInteger, 0, 10);
  return writer.endOfUnit().data();
}

// "(v, v, ...)" with count elements.
std::string repeated(std::string_view element, int count) {
  std::string text = "(";
  for (int i = 0; i < count; ++i)
    text += (i == 0 ? "" : ", ") + std::string(element);
  return text + ")";
}

// A value decoded by type index from the whole of its bytes, and its expected text.
struct BytesCase {
  const char *what;
  std::uint64_t typeIndex;
  Bytes bytes;
  std::string expected;
};

TEST(ValueDecoderTest, ArraysOverAnImportedIndexType) {
  using Case = BytesCase;
  const Case cases[] = {
      // Boolean has two values whatever the element: the count is not taken as 0.
      {"Boolean index", kIntegerByBoolean, concat({littleEndian(0, 4), littleEndian(131072, 4)}),
       "(0, 131072)"},
      // An imported element of no known width takes the array size divided by the count, and
      // is written as a cast of its bits.
      {"width from the count",
       kAlignmentByBoolean,
       {0, 2},
       "(Classes.TAlignment($00), Classes.TAlignment($02))"},
      // An index type of another unit: the count is the size divided by the element width,
      // here a Windows type of 4 bytes (not 8 elements of 1 byte, nor one of 8).
      {"width from Windows.DWORD", kDwordByBorderStyle,
       concat({littleEndian(0, 4), littleEndian(0x800000, 4)}),
       "(Windows.DWORD($00000000), Windows.DWORD($00800000))"},
      {"width from a basic type", kIntegerByAlignment,
       concat({littleEndian(2128, 4), littleEndian(2130, 4), littleEndian(2129, 4)}),
       "(2128, 2130, 2129)"},
      // String elements are one reference wide, their characters after the array.
      {"width of a reference", kTextByAlignment, twoTexts(12, 0), "('ab', '')"},
      {"Byte index", kByteByByte, Bytes(256, 7), repeated("7", 256)},
      // Char of a Unicode unit has 65536 values, not the 256 of an AnsiChar.
      {"Char index", kByteByChar, Bytes(65536, 1), repeated("1", 65536)},
      // The element array is a type of the unit whose size gives its width.
      {"nested", kNestedByBoolean,
       concat({littleEndian(1, 4), littleEndian(2, 4), littleEndian(3, 4), littleEndian(4, 4)}),
       "((1, 2), (3, 4))"},
  };
  test::ParsedUnit unit(importedIndexTypes());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unit->decodeValue(c.typeIndex, c.bytes, 0), c.expected);
  }
}

TEST(ValueDecoderTest, ArrayOverAnImportedIndexTypeFailures) {
  struct Case {
    const char *what;
    std::uint64_t typeIndex;
    std::size_t size;
    Failure expected;
  };
  const Case cases[] = {
      // Two Booleans of Integer cannot be 4 bytes: not two elements of 2 bytes each.
      {"fixed count against the width",
       kShortIntegerByBoolean,
       4,
       {"The 4 bytes of array type array [Boolean] of Integer do not hold the 2 values of its "
        "index type Boolean as elements of 4 bytes."}},
      // Elements of 4 bytes do not fill 10 bytes: not 2 elements with a remainder.
      {"width does not divide the size",
       kUnevenByAlignment,
       10,
       {"The 10 bytes of array type array [Classes.TAlignment] of Integer do not divide into "
        "the 0 values of its index type Classes.TAlignment."}},
  };
  test::ParsedUnit unit(importedIndexTypes());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failureOf([&] { unit->decodeValue(c.typeIndex, Bytes(c.size, 0), 0); }), c.expected);
  }
}

// Types of the tests of values laid out in other units, by index.
enum OtherUnitType : std::uint64_t {
  kOtherInteger = 1,
  kFieldMap,          // DBCommon.TFieldMap, a record there
  kUnnamed,           // sConst.:3, an enumeration written inside a declaration there
  kSide,              // sConst.TacSide
  kOtherAlignment,    // Classes.TAlignment
  kUnnamedSet,        // set of sConst.:3, 1 byte
  kSideByAlignment,   // array [Classes.TAlignment] of sConst.TacSide, 3 bytes
  kAlignmentByItself, // array [Classes.TAlignment] of Classes.TAlignment, 3 bytes
  kPairIndex,         // 0 .. 1
  kMapByPair,         // array [0 .. 1] of DBCommon.TFieldMap, 48 bytes
  kAlignmentByPair,   // array [0 .. 1] of Classes.TAlignment, 3 bytes
  kSideBySide,        // array [sConst.TacSide] of sConst.TacSide, 1 byte
};

std::vector<std::uint8_t> otherUnitTypes() {
  test::UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"}, {{'f', "Integer"}})
      .uses(0x64, {"DBCommon"}, {{'f', "TFieldMap"}})
      .uses(0x64, {"sConst"}, {{'f', ":3"}, {'f', "TacSide"}})
      .uses(0x64, {"Classes"}, {{'f', "TAlignment"}})
      .setType(kUnnamed, 1)
      .arrayType(kOtherAlignment, kSide, 0, 3)
      .arrayType(kOtherAlignment, kOtherAlignment, 0, 3)
      .range(0x44, 0, 1, 1)
      .arrayType(kPairIndex, kFieldMap, 0, 48)
      .arrayType(kPairIndex, kOtherAlignment, 0, 3)
      .arrayType(kSide, kSide, 0, 1);
  return writer.endOfUnit().data();
}

// "$00 $01 ...": the bytes first, first + 1, ... of a count.
std::string byteList(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i)
    text += fmt::format("{}${:02X}", i == first ? "" : " ", i);
  return text;
}

Bytes countingBytes(int count) {
  Bytes bytes;
  for (int i = 0; i < count; ++i)
    bytes.push_back(static_cast<std::uint8_t>(i));
  return bytes;
}

TEST(ValueDecoderTest, ValuesLaidOutInOtherUnitsAreTheirBytes) {
  using Case = BytesCase;
  const Case cases[] = {
      // A record of another unit: no field names or widths to claim, nor a cast of 24 bytes.
      {"imported record", kFieldMap, countingBytes(24),
       "({ 24 bytes laid out in DBCommon: " + byteList(0, 24) + " })"},
      // The members of an unnamed enumeration have no names here: their ordinals, folded.
      {"set of an unnamed import",
       kUnnamedSet,
       {0b00011101},
       "[{ members by ordinal, named in sConst: 0, 2..4 }]"},
      {"empty set of an unnamed import", kUnnamedSet, {0}, "[]"},
      // Neither the count of the index type nor the element width is in this unit (3 elements
      // of 1 byte or 1 of 3 alike): no guess at either.
      {"array over two imported enumerations",
       kSideByAlignment,
       {0, 1, 2},
       "({ 3 bytes laid out in Classes and sConst: $00 $01 $02 })"},
      {"one unit named once",
       kAlignmentByItself,
       {0, 1, 2},
       "({ 3 bytes laid out in Classes: $00 $01 $02 })"},
      {"one byte", kSideBySide, {7}, "({ 1 byte laid out in sConst: $07 })"},
      // A count of this unit still divides the array: each element holds its own bytes.
      {"elements of a local count", kMapByPair, countingBytes(48),
       "(({ 24 bytes laid out in DBCommon: " + byteList(0, 24) +
           " }), ({ 24 bytes laid out in DBCommon: " + byteList(24, 24) + " }))"},
      // Long values keep every byte: the text is all that the output keeps of them.
      {"long value", kFieldMap, countingBytes(70),
       "({ 70 bytes laid out in DBCommon: " + byteList(0, 70) + " })"},
  };
  test::ParsedUnit unit(otherUnitTypes());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unit->decodeValue(c.typeIndex, c.bytes, 0), c.expected);
  }
  // A layout of this unit that the bytes contradict stays a failure: 3 bytes cannot hold the
  // 2 elements of the local index type, whatever the element type is.
  EXPECT_EQ(failureOf([&] {
              unit->decodeValue(kAlignmentByPair, Bytes{0, 1, 2}, 0);
            }),
            Failure{"The 3 bytes of array type array [0 .. 1] of Classes.TAlignment do not "
                    "divide into the 2 values of its index type 0 .. 1."});
}

TEST(ValueDecoderTest, ShortStrings) {
  struct Case {
    const char *what;
    std::uint64_t typeIndex;
    Bytes bytes;
    const char *expected;
  };
  const Case cases[] = {
      // The length byte counts the characters; the rest of the capacity is not read.
      {"string[3]", kName, {2, 'h', 'i', 'x'}, "'hi'"},
      // The imported name has the same layout.
      {"ShortString", kShortString, {0, 'x'}, "''"},
      // The characters are in the code page option (1251 here).
      {"code page", kName, {1, 0xE9}, "'\xD0\xB9'"},
  };
  Settings settings = test::testSettings();
  settings.codePage = 1251;
  test::ParsedUnit unit(arrayTypes(), settings);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unit->decodeValue(c.typeIndex, c.bytes, 0), c.expected);
  }
  // A length past the view is never read.
  EXPECT_EQ(failureOf([&] {
              unit->decodeValue(kName, Bytes{3, 'a', 'b'}, 0);
            }),
            Failure{"The value of type TName at offset 0 reaches past its data."});
}

// Typed constants whose values are addresses or of imported types with a fixed layout, read
// from a code block with the fixups of a real unit's kind (4: a 32-bit address).
struct PlacedConstant {
  const char *name;
  std::uint64_t typeIndex;
  Bytes data;
};

// Types: 1 Pointer, 2 PAnsiChar, 3 TDateTime, 4 TGUID, 5 Windows.TRect, 6 SysUtils.TSysCharSet,
// 7 Other.TYClass; symbols: the VMT ".TX" of the unit, the imported one of Other.TY.
test::UnitWriter placedUnit(const std::vector<PlacedConstant> &constants,
                            const std::vector<test::UnitWriter::FixupRow> &fixups) {
  test::UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"},
            {{'f', "Pointer"}, {'f', "PAnsiChar"}, {'f', "TDateTime"}, {'f', "TGUID"}})
      .uses(0x64, {"Windows"}, {{'f', "TRect"}})
      .uses(0x64, {"SysUtils"}, {{'f', "TSysCharSet"}})
      .uses(0x64, {"Other"}, {{'f', "TYClass"}, {'g', ".TY"}})
      .classSymbol({".TX", 0x40}, 1);
  Bytes block;
  for (const PlacedConstant &constant : constants) {
    writer.typedConstant({constant.name, 0x40}, constant.typeIndex,
                         static_cast<std::int64_t>(block.size()));
    block.insert(block.end(), constant.data.begin(), constant.data.end());
  }
  return std::move(writer.codeBlock(block).fixups(fixups).endOfUnit());
}

std::uint64_t symbolNamed(test::ParsedUnit &unit, std::string_view name) {
  for (std::uint64_t i = 1; i <= unit->symbols.highest(); ++i)
    if (unit->symbolName(i) == name)
      return i;
  return 0;
}

// The text of each constant, or its error, sorted (declarations are not kept in record order).
std::vector<std::string> placedTexts(const std::vector<PlacedConstant> &constants,
                                     const std::vector<test::UnitWriter::FixupRow> &fixups) {
  test::ParsedUnit unit(placedUnit(constants, fixups).data(), test::testSettings(false));
  std::vector<std::string> texts;
  for (const BaseParser *declaration : unit->declarations)
    try {
      const DcuStringArray text = declaration->text();
      for (const std::string &line : text.lines())
        texts.push_back(line);
    } catch (const DcuException &error) {
      texts.push_back(error.what());
    }
  std::ranges::sort(texts);
  return texts;
}

TEST(ValueDecoderTest, AddressesNameTheSymbolOfTheirFixup) {
  const std::vector<PlacedConstant> constants = {
      {"Target", 1, littleEndian(0, 4)},   {"Ref", 1, littleEndian(0, 4)},
      {"Local", 7, littleEndian(88, 4)},   {"Foreign", 7, littleEndian(88, 4)},
      {"Cast", 7, littleEndian(5, 4)},     {"Inside", 1, littleEndian(2, 4)},
      {"VmtStart", 7, littleEndian(0, 4)}, {"Call", 1, littleEndian(0, 4)},
  };
  // The symbols are numbered by the records, so one reading finds them.
  test::ParsedUnit numbered(placedUnit(constants, {}).data());
  const std::uint64_t target = symbolNamed(numbered, "Target");
  const std::uint64_t local = symbolNamed(numbered, ".TX");
  const std::uint64_t foreign = symbolNamed(numbered, "Other..TY");
  ASSERT_NE(target * local * foreign, 0u);
  const std::vector<std::string> texts = placedTexts(constants, {{0, 0, target},
                                                                 {4, 4, target},
                                                                 {8, 4, local},
                                                                 {12, 4, foreign},
                                                                 {20, 4, target},
                                                                 {24, 4, local},
                                                                 {28, 5, target}});
  std::vector<std::string> expected = {
      // Zero without an address fixup is nil (the start fixup of kind 0 tells nothing).
      "Target: Pointer = nil;",
      // A fixup at the value names what it points to.
      "Ref: Pointer = @Target;",
      // A class is its VMT symbol 88 bytes on, written by the class name without the dot,
      // even where the imported type would otherwise be cast.
      "Local: Other.TYClass = TX;",
      "Foreign: Other.TYClass = Other.TY;",
      // Without a fixup an imported type keeps the cast of its bits.
      "Cast: Other.TYClass = Other.TYClass($00000005);",
      // Addresses into the middle of a symbol, or at a VMT's start, have no name.
      "The address of type Pointer points 2 bytes into symbol " + std::to_string(target) +
          " (Target); its value need to be deduced.",
      "The address of type Other.TYClass points 0 bytes into symbol " + std::to_string(local) +
          " (.TX); its value need to be deduced.",
      // A relative fixup there is no address the value could hold.
      "The fixup of kind $05 at code offset $1C is no address; the value there is not known.",
  };
  std::ranges::sort(expected);
  EXPECT_EQ(texts, expected);
}

TEST(ValueDecoderTest, ZeroReferencesOfImportedClassesAreNil) {
  // Types: 1 TObject, 2 Forms.TForm (its VMT ".TForm" imported beside it), 3 Other.TForm (no
  // VMT of its own unit), 4 Windows.HWND.
  test::UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"}, {{'f', "TObject"}})
      .uses(0x64, {"Forms"}, {{'f', "TForm"}, {'g', ".TForm"}})
      .uses(0x64, {"Other"}, {{'f', "TForm"}})
      .uses(0x64, {"Windows"}, {{'f', "HWND"}});
  test::ParsedUnit unit(writer.endOfUnit().data());
  const ValueDecoder decoder(*unit);
  struct Case {
    const char *what;
    std::uint64_t typeIndex;
    std::int64_t value;
    std::string expected;
  };
  const Case cases[] = {
      // The classes that System declares are known by their names.
      {"class of System", 1, 0, "nil"},
      // A class of another unit is known by its VMT: a zero reference was printed as a cast.
      {"class with its VMT", 2, 0, "nil"},
      // A non-zero reference without a fixup still states only its bits.
      {"non-zero class reference", 2, 5, "Forms.TForm($05)"},
      // A VMT counts only in the class's own unit, not by the bare name.
      {"VMT of another unit", 3, 0, "Other.TForm($00)"},
      // Without that evidence the type may be an ordinal (a handle): its bits in a cast.
      {"import of no known kind", 4, 0, "Windows.HWND($00)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decoder.decodePacked(c.typeIndex, c.value), c.expected);
  }
  // Array elements and typed constants hold the reference as 4 bytes.
  EXPECT_EQ(unit->decodeValue(2, Bytes{0, 0, 0, 0}, 0), "nil");
}

TEST(ValueDecoderTest, AddressesAmongTheBytesOfAnotherUnitsLayout) {
  // 16 bytes of an imported type (a record of procedure addresses, say): the bytes that an
  // address fixup fills hold only the addend, so they are written as the symbol it names;
  // zeros there would misstate the value. A symbol without a name (the characters after a
  // pointer, say) goes by its number.
  const std::vector<PlacedConstant> constants = {
      {"Target", 1, littleEndian(0, 4)},
      {"Table", 7,
       concat(
           {littleEndian(0, 4), littleEndian(2, 4), {0x41, 0x42, 0x43, 0x44}, littleEndian(0, 4)})},
  };
  test::ParsedUnit numbered(placedUnit(constants, {}).data());
  const std::uint64_t target = symbolNamed(numbered, "Target");
  ASSERT_NE(target, 0u);
  std::vector<std::string> expected = {
      "Target: Pointer = nil;",
      "(* Table: Other.TYClass = ({ 16 bytes laid out in Other: @Target @Target+2 $41 $42 $43 "
      "$44 @(symbol 999) }); *)"};
  std::ranges::sort(expected);
  EXPECT_EQ(placedTexts(constants, {{4, 4, target}, {8, 4, target}, {16, 4, 999}}), expected);
}

TEST(ValueDecoderTest, CharactersAfterTheirPointer) {
  // The pointer's fixup names the symbol whose data starts right after it; the value counts
  // from that start.
  const std::vector<PlacedConstant> constants = {
      {"Text", 2, concat({littleEndian(0, 4), {'h', 'i', 0, 0}})},
  };
  EXPECT_EQ(placedTexts(constants, {{0, 0, 1}, {0, 4, 1}, {4, 0, 1}}),
            std::vector<std::string>{"Text: PAnsiChar = 'hi';"});
  // Characters elsewhere are not read as these.
  EXPECT_EQ(placedTexts(constants, {{0, 0, 1}, {0, 4, 1}}),
            std::vector<std::string>{"The characters of the PAnsiChar value at code offset $0 do "
                                     "not follow it; its value need to be deduced."});
}

// System declares its character pointers itself (PAnsiChar = ^AnsiChar, LeakMessageHeader's
// type, its characters in the 44 extra bytes of its '6' record): the characters after such
// a pointer are its value too; taken for an address alone, the unit was refused.
TEST(ValueDecoderTest, CharactersAfterACharacterPointerOfThisUnit) {
  // Types 1 AnsiChar, 2 PAnsiChar; symbols 1 AnsiChar, 2 PAnsiChar, 3 Text, 4 its '6'.
  test::UnitWriter writer;
  writer.header().range('B', 0, 255, 1).typeDeclaration("AnsiChar", 0x40, 1);
  writer.pointerType(1).typeDeclaration("PAnsiChar", 0x40, 2);
  writer.typedConstant({"Text", 0x40}, 2, 0).additional({0, 0, 0, 0, 0, 4, 0});
  writer.codeBlock(concat({littleEndian(0, 4), {'h', 'i', 0, 0}}));
  writer.fixups({{0, 0, 3}, {0, 4, 4}, {4, 0, 4}}).endOfUnit();
  test::ParsedUnit unit(writer.data(), test::testSettings(false));
  std::vector<std::string> texts;
  for (const BaseParser *declaration : unit->declarations) {
    const DcuStringArray text = declaration->text();
    texts.insert(texts.end(), text.lines().begin(), text.lines().end());
  }
  EXPECT_NE(std::ranges::find(texts, "Text: PAnsiChar = 'hi';"), texts.end()) << texts.size();
}

TEST(ValueDecoderTest, ImportedTypesOfAFixedLayout) {
  const std::vector<PlacedConstant> constants = {
      {"When", 3, doubleBytes(41234.5)},
      {"Id",
       4,
       {0x29, 0x40, 0x2A, 0xDE, 0xF1, 0xAA, 0xE1, 0x9D, 0xEF, 0xBD, 0x04, 0x63, 0xAD, 0x6F, 0x3D,
        0x2E}},
      {"Box", 5,
       concat({littleEndian(1, 4), littleEndian(2, 4), littleEndian(300, 4),
               littleEndian(static_cast<std::uint32_t>(-4), 4)})},
      // 'A' .. 'C' and '_' of the 256 characters.
      {"Chars", 6, concat({Bytes(8, 0), {0b1110, 0, 0, 0x80}, Bytes(20, 0)})},
  };
  std::vector<std::string> expected = {
      "When: TDateTime = TDateTime(41234.5);",
      // Windows GUID byte order: three little-endian words, then eight bytes as they are.
      "Id: TGUID = '{DE2A4029-AAF1-9DE1-EFBD-0463AD6F3D2E}';",
      "Box: Windows.TRect = (Left: 1; Top: 2; Right: 300; Bottom: -4);",
      "Chars: SysUtils.TSysCharSet = ['A'..'C', '_'];",
  };
  std::ranges::sort(expected);
  EXPECT_EQ(placedTexts(constants, {}), expected);
  for (const auto &[definition, size] : {std::pair<std::string_view, std::uint32_t>{"TDate", 8},
                                         {"TGUID", 16},
                                         {"Windows.THandle", 4},
                                         {"Types.TPoint", 8},
                                         {"Windows.DWORD", 4},
                                         {"Controls.TCursor", 2},
                                         {"Other.TRect", 0}}) {
    SCOPED_TRACE(definition);
    EXPECT_EQ(knownImportSize(definition), size);
  }
}

TEST(ValueDecoderTest, RecordsOfTheUnitByTheirFields) {
  // Types: 1 Double, 2 Word, 3 UnicodeString; 4 record X: Double at 0, Y: Word at 8 (size 16);
  // 5 a record whose fields overlap (a variant part); 6 a record holding a string.
  test::UnitWriter writer;
  writer.header().uses(0x64, {"System"}, {{'f', "Double"}, {'f', "Word"}, {'f', "UnicodeString"}});
  writer.recordType(16).fieldMember("X", 1, 1, 0).memberInfo(6, 4);
  writer.fieldMember("Y", 1, 2, 8).memberInfo(7, 4).u8(0x63);
  writer.recordType(8).fieldMember("A", 1, 1, 0).memberInfo(8, 5);
  writer.fieldMember("B", 1, 2, 0).memberInfo(9, 5).u8(0x63);
  writer.recordType(4).fieldMember("S", 1, 3, 0).memberInfo(10, 6).u8(0x63);
  writer.typedConstant({"P", 0x40}, 4, 0)
      .typedConstant({"V", 0x40}, 5, 16)
      .typedConstant({"T", 0x40}, 6, 24)
      .codeBlock(concat({doubleBytes(1.5), littleEndian(7, 2), Bytes(6, 0xEE), doubleBytes(2.0),
                         littleEndian(0, 4)}))
      .endOfUnit();
  test::ParsedUnit unit(writer.data(), test::testSettings(false));
  std::vector<std::string> texts;
  for (const BaseParser *declaration : unit->declarations)
    try {
      const DcuStringArray text = declaration->text();
      texts.insert(texts.end(), text.lines().begin(), text.lines().end());
    } catch (const DcuException &error) {
      texts.push_back(error.what());
    }
  std::ranges::sort(texts);
  std::vector<std::string> expected = {
      // Each field as wide as its type; the padding after Y is no value.
      "P: record X: Double; Y: Word; end = (X: 1.5; Y: 7);",
      // Fields that share bytes are cases of a variant part; which case the constant was
      // written with is not recorded, so the value stays its bytes.
      "(* V: record case Integer of 0: (A: Double); 1: (B: Word); end = ({ 8 bytes: $00 $00 "
      "$00 $00 $00 $00 $00 $40 }); *)",
      // A string field holds a reference into the data stored after the constant; nil is
      // the empty string.
      "T: record S: UnicodeString; end = (S: '');",
  };
  std::ranges::sort(expected);
  EXPECT_EQ(texts, expected);
}

TEST(ValueDecoderTest, RecordsInAnArrayTakeImportedAndStringFields) {
  // Types: 1 UnicodeString, 2 Windows.HKEY, 3 0 .. 1, 4 record Root: HKEY at 0, Key:
  // UnicodeString at 4; 5 array [0 .. 1] of it, whose strings follow it.
  test::UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"}, {{'f', "UnicodeString"}})
      .uses(0x64, {"Windows"}, {{'f', "HKEY"}})
      .range('D', 0, 1, 1);
  writer.recordType(8).fieldMember("Root", 1, 2, 0).memberInfo(6, 4);
  writer.fieldMember("Key", 1, 1, 4).memberInfo(7, 4).u8(0x63);
  writer.arrayType(3, 4, 0, 16)
      .typedConstant({"Keys", 0x40}, 5, 0)
      .additional({0, 0, 0, 0, 0, 16, 0})
      .codeBlock(concat({littleEndian(0x80000001, 4),
                         littleEndian(12, 4),
                         littleEndian(0x80000002, 4),
                         littleEndian(0, 4),
                         longHeader(1200, 2, 1),
                         {'S', 0, 0, 0}}))
      .endOfUnit();
  test::ParsedUnit unit(writer.data(), test::testSettings(false));
  ASSERT_EQ(unit->declarations.size(), 1U);
  // Windows.HKEY was 0 bytes wide (no field of it had a place); a string field of a record in
  // an array was refused although its reference counts into the array's extra data as an
  // element's does.
  EXPECT_EQ(unit->declarations.front()->text().lines(),
            std::vector<std::string>{
                "Keys: array [0 .. 1] of record Root: Windows.HKEY; Key: UnicodeString; end = "
                "((Root: Windows.HKEY($80000001); Key: 'S'), (Root: Windows.HKEY($80000002); "
                "Key: ''));"});
}

// The strings of a typed constant lie in the data stored after it (its additional record):
// a string field of a record refers to them as an array element does (ComCtrls.dcu
// RTFConversionFormat); an element of a string type of another unit (xmldom.DOMString in
// XMLSchemaTags.dcu) holds an address whose fixup names that data. A field of a type of
// another unit whose width this unit does not tell takes the room up to the next field, or to
// the end of the record (DirectInput.dcu TDIObjectDataFormat.pguid).
TEST(ValueDecoderTest, StringsStoredAfterTheConstantAndFieldsOfUnknownWidth) {
  // Types: 1 UnicodeString, 2 Integer, 3 xmldom.DOMString, 4 Windows.TFoo, 5 0 .. 1; 6 record
  // C: Integer at 0, S: UnicodeString at 4; 7 array [0 .. 1] of DOMString; 8 record P: TFoo at
  // 0, N: Integer at 4. Symbols: 12 Format and 13 its stored data, 14 Names and 15 its stored
  // data, 16 Pair.
  test::UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"}, {{'f', "UnicodeString"}, {'f', "Integer"}})
      .uses(0x64, {"xmldom"}, {{'f', "DOMString"}})
      .uses(0x64, {"Windows"}, {{'f', "TFoo"}})
      .range('D', 0, 1, 1);
  writer.recordType(8).fieldMember("C", 1, 2, 0).memberInfo(8, 6);
  writer.fieldMember("S", 1, 1, 4).memberInfo(9, 6).u8(0x63);
  writer.arrayType(5, 3, 0, 8);
  writer.recordType(8).fieldMember("P", 1, 4, 0).memberInfo(10, 8);
  writer.fieldMember("N", 1, 2, 4).memberInfo(11, 8).u8(0x63);
  const Bytes rtf = concat({longHeader(1200, 2, 3), {'r', 0, 't', 0, 'f', 0, 0, 0}});
  const Bytes names = concat({longHeader(1200, 2, 2),
                              {'i', 0, 'd', 0, 0, 0, 0, 0},
                              longHeader(1252, 1, 3),
                              {'u', 'r', 'l', 0}});
  writer.typedConstant({"Format", 0x40}, 6, 0).additional({0, 0, 0, 0, 0, rtf.size(), 0});
  writer.typedConstant({"Names", 0x40}, 7, 28).additional({0, 0, 0, 0, 0, names.size(), 0});
  writer.typedConstant({"Pair", 0x40}, 8, 36 + names.size())
      .codeBlock(concat({littleEndian(5, 4), littleEndian(12, 4), rtf, littleEndian(12, 4),
                         littleEndian(32, 4), names, littleEndian(1, 4), littleEndian(2, 4)}))
      .fixups({{28, 4, 15}, {32, 4, 15}})
      .endOfUnit();
  test::ParsedUnit unit(writer.data(), test::testSettings(false));
  std::vector<std::string> texts;
  for (const BaseParser *declaration : unit->declarations) {
    const DcuStringArray text = declaration->text();
    texts.insert(texts.end(), text.lines().begin(), text.lines().end());
  }
  std::ranges::sort(texts);
  std::vector<std::string> expected = {
      "Format: record C: Integer; S: UnicodeString; end = (C: 5; S: 'rtf');",
      // The header tells the kind of string: UTF-16 units, or bytes in a code page.
      "Names: array [0 .. 1] of xmldom.DOMString = ('id', 'url');",
      "Pair: record P: Windows.TFoo; N: Integer; end = (P: Windows.TFoo($00000001); N: 2);",
  };
  std::ranges::sort(expected);
  EXPECT_EQ(texts, expected);
}

} // namespace
} // namespace unitrev
