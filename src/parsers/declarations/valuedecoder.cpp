#include "parsers/declarations/valuedecoder.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <limits>

#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/types/arraydefineparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"
#include "parsers/types/shortstringdefineparser.hpp"
#include "text/codepage.hpp"

namespace unitrev {
namespace {

enum class Kind {
  Unsigned,
  Signed,
  Boolean, // True only for 1
  NonZero, // True for anything but 0
  Double,
  Currency, // signed, in ten-thousandths
  Extended,
  AnsiChar,
  Char, // a UTF-16 unit in Unicode versions, else an AnsiChar
  WideChar,
  Ucs4Char,
  Empty,
  AnsiString,
  Utf8String,
  UnicodeString,
  WideString,
};

struct BasicType {
  std::string_view name;
  Kind kind;
  std::uint8_t width; // bytes read at the value's start; 0 where the kind decides
};

constexpr BasicType kBasicTypes[] = {
    {"Byte", Kind::Unsigned, 1},
    {"UInt8", Kind::Unsigned, 1},
    {"Int8", Kind::Signed, 1},
    {"ShortInt", Kind::Signed, 1},
    {"Word", Kind::Unsigned, 2},
    {"UInt16", Kind::Unsigned, 2},
    {"Int16", Kind::Signed, 2},
    {"SmallInt", Kind::Signed, 2},
    {"Int32", Kind::Signed, 4},
    {"Integer", Kind::Signed, 4},
    {"LongInt", Kind::Signed, 4},
    {"NativeInt", Kind::Signed, 4},
    {"UInt32", Kind::Unsigned, 4},
    {"Cardinal", Kind::Unsigned, 4},
    {"LongWord", Kind::Unsigned, 4},
    {"NativeUInt", Kind::Unsigned, 4},
    {"Int64", Kind::Signed, 8},
    {"UInt64", Kind::Unsigned, 8},
    {"Comp", Kind::Signed, 8},
    {"Boolean", Kind::Boolean, 1},
    {"ByteBool", Kind::NonZero, 1},
    {"WordBool", Kind::NonZero, 2},
    {"LongBool", Kind::NonZero, 4},
    {"Real", Kind::Double, 8},
    {"Double", Kind::Double, 8},
    {"Currency", Kind::Currency, 8},
    {"Extended", Kind::Extended, 10},
    {"AnsiChar", Kind::AnsiChar, 1},
    {"Char", Kind::Char, 0},
    {"WideChar", Kind::WideChar, 2},
    {"UCS2Char", Kind::WideChar, 2},
    {"UCS4Char", Kind::Ucs4Char, 4},
    {"PAnsiChar", Kind::Empty, 0},
    {"AnsiString", Kind::AnsiString, 0},
    {"UTF8String", Kind::Utf8String, 0},
    {"UnicodeString", Kind::UnicodeString, 0},
    {"WideString", Kind::WideString, 0},
};

// Real units nest arrays a few levels deep; an array type that holds itself goes no further.
constexpr int kMaxArrayNesting = 64;

// String headers, counted back from the first character.
constexpr std::uint64_t kLongHeader = 12;  // code page, element size, reference count, length
constexpr std::uint64_t kShortHeader = 8;  // reference count, length in bytes
constexpr std::uint64_t kLengthHeader = 4; // length in bytes

std::uint64_t littleEndian(ByteView bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i > 0; --i)
    value = value << 8 | bytes[i - 1];
  return value;
}

std::int64_t signExtended(std::uint64_t value, std::size_t width) {
  const unsigned shift = 64 - 8 * static_cast<unsigned>(width);
  return static_cast<std::int64_t>(value << shift) >> shift;
}

std::string_view asText(ByteView bytes) {
  return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

template <class Number> std::string printfText(const char *format, Number value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, format, value);
  return std::string(text, static_cast<std::size_t>(length));
}

long double extendedValue(std::span<const std::uint8_t, 10> bytes) {
  // Where long double is the x87 format itself, the bytes are the value.
  if constexpr (std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::max_exponent == 16384 &&
                std::endian::native == std::endian::little) {
    long double value{};
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
  } else {
    return extendedFromFields(bytes);
  }
}

// A character that is one code point (a UTF-16 unit or a UCS-4 value) as a literal.
std::string codePointLiteral(std::uint64_t codePoint) {
  std::string text;
  appendUtf8(text, static_cast<char32_t>(codePoint));
  return pascalLiteral(text);
}

// One value of a view: p = bytes[offset], with every read checked against the view first.
struct Value {
  std::string_view typeName;
  ByteView bytes;
  std::uint64_t offset;

  // The count bytes from p on.
  ByteView at(std::uint64_t count) const {
    if (offset > bytes.size() || count > bytes.size() - offset)
      throw pastTheEnd();
    return bytes.subspan(offset, count);
  }
  // The bytes from p to the end of the view.
  ByteView rest() const {
    if (offset > bytes.size())
      throw pastTheEnd();
    return bytes.subspan(offset);
  }
  // The size bytes that end at p.
  ByteView header(std::uint64_t size) const {
    if (offset > bytes.size() || offset < size)
      throw DcuException(fmt::format(
          "The header of the {} value at offset {} lies outside its data.", typeName, offset));
    return bytes.subspan(offset - size, size);
  }
  std::uint64_t unsignedAt(std::uint64_t width) const { return littleEndian(at(width)); }
  std::int64_t signedAt(std::uint64_t width) const {
    return signExtended(unsignedAt(width), width);
  }

private:
  DcuException pastTheEnd() const {
    return DcuException(
        fmt::format("The value of type {} at offset {} reaches past its data.", typeName, offset));
  }
};

// Characters of a string with the long header, and the code page it names.
struct LongString {
  std::uint32_t codePage;
  ByteView characters;
};

LongString longString(const Value &value) {
  const ByteView header = value.header(kLongHeader);
  const std::uint64_t elementSize = littleEndian(header.subspan(2, 2));
  const std::uint64_t length = littleEndian(header.subspan(8, 4));
  // At most 2^32 elements of 2^16 bytes: the product stays far inside 64 bits.
  return {static_cast<std::uint32_t>(littleEndian(header.first(2))),
          value.at(length * elementSize)};
}

// Characters of a string whose header ends with its length in bytes.
ByteView byteCountedString(const Value &value, std::uint64_t headerSize) {
  return value.at(littleEndian(value.header(headerSize).last(4)));
}

// Strings whose values are held by reference: inside an array only the reference is there.
bool isReferencedString(std::string_view typeName) {
  const auto *type = std::ranges::find(kBasicTypes, typeName, &BasicType::name);
  if (type == std::end(kBasicTypes))
    return false;
  switch (type->kind) {
  case Kind::AnsiString:
  case Kind::Utf8String:
  case Kind::UnicodeString:
  case Kind::WideString:
    return true;
  default:
    return false;
  }
}

// The number of values of an array's index type: the bounds of a subrange or of an
// enumeration (whose members may leave gaps, which take elements all the same); 0 when the
// index type has no bounds in the unit.
std::uint64_t elementCount(const BaseParser *indexType) {
  std::int64_t low = 0;
  std::int64_t high = -1;
  if (const auto *range = dynamic_cast<const RangeDefineParser *>(indexType)) {
    low = range->low;
    high = range->high;
  } else if (const auto *enumeration = dynamic_cast<const EnumDefineParser *>(indexType)) {
    low = enumeration->low;
    high = enumeration->high;
  }
  // The whole 64-bit range wraps around to 0, which no array can hold either.
  return high < low ? 0 : static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
}

} // namespace

std::string ValueDecoder::decode(std::uint64_t typeIndex, ByteView bytes,
                                 std::uint64_t offset) const {
  return decodeNested(typeIndex, bytes, offset, {});
}

std::string ValueDecoder::decodeNested(std::uint64_t typeIndex, ByteView bytes,
                                       std::uint64_t offset, const ArrayContext &context) const {
  const BaseParser *type = unit_.typeAt(typeIndex);
  if (dynamic_cast<const EnumDefineParser *>(type) != nullptr)
    return ordinalText(typeIndex, bytes, offset);
  if (const auto *range = dynamic_cast<const RangeDefineParser *>(type)) {
    const std::string typeName = unit_.typeName(typeIndex);
    const Value value{typeName, bytes, offset};
    switch (range->rangeType) {
    case RangeType::Char:
      return unit_.charLiteral(value.at(1)[0]);
    case RangeType::WideChar:
      return codePointLiteral(value.unsignedAt(2));
    case RangeType::Integer:
      return ordinalText(typeIndex, bytes, offset);
    }
  }
  // Short strings are arrays too, of characters after their length byte.
  if (dynamic_cast<const ShortStringDefineParser *>(type) != nullptr)
    return shortStringText(typeIndex, bytes, offset);
  if (const auto *array = dynamic_cast<const ArrayDefineParser *>(type))
    return arrayText(typeIndex, *array, bytes, offset, context);
  const std::string definition = unit_.typeDefinition(typeIndex);
  if (definition == "ShortString")
    return shortStringText(typeIndex, bytes, offset);
  if (context.depth > 0 && isReferencedString(definition)) {
    const std::uint64_t characters = Value{definition, bytes, offset}.unsignedAt(4);
    return characters == 0 ? "''" : decodeByName(definition, context.extra, characters);
  }
  return decodeByName(definition, bytes, offset);
}

std::string ValueDecoder::arrayText(std::uint64_t typeIndex, const ArrayDefineParser &array,
                                    ByteView bytes, std::uint64_t offset,
                                    const ArrayContext &context) const {
  const std::string typeName = unit_.typeName(typeIndex);
  if (context.depth >= kMaxArrayNesting)
    throw DcuException(fmt::format("The value of array type {} nests more than {} arrays deep.",
                                   typeName, kMaxArrayNesting));
  const std::uint64_t count = elementCount(unit_.typeAt(array.indexType));
  // Every element takes at least one byte, so the count is bounded by the bytes in the view.
  if (count == 0 || array.size == 0 || array.size % count != 0)
    throw DcuException(
        fmt::format("The {} bytes of array type {} do not divide into the {} values of its index "
                    "type {}.",
                    array.size, typeName, count, unit_.typeName(array.indexType)));
  const ByteView elements = Value{typeName, bytes, offset}.at(array.size);
  const ArrayContext inner{context.depth + 1,
                           context.depth == 0 ? bytes.subspan(offset + array.size) : context.extra};
  const std::uint64_t width = array.size / count;
  std::string text = "(";
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i != 0)
      text += ", ";
    text += decodeNested(array.elementType, elements.subspan(i * width, width), 0, inner);
  }
  return text + ")";
}

std::string ValueDecoder::shortStringText(std::uint64_t typeIndex, ByteView bytes,
                                          std::uint64_t offset) const {
  const std::string typeName = unit_.typeName(typeIndex);
  const Value value{typeName, bytes, offset};
  const ByteView characters = value.at(1 + std::uint64_t{value.at(1)[0]}).subspan(1);
  return pascalLiteral(
      CodePage::convert(unit_.settings().codePage, CodePage::kUtf8, asText(characters)));
}

std::string ValueDecoder::ordinalText(std::uint64_t typeIndex, ByteView bytes,
                                      std::uint64_t offset) const {
  const std::string typeName = unit_.typeName(typeIndex);
  const ByteView digits = Value{typeName, bytes, offset}.rest();
  const std::size_t width = digits.size();
  if (width != 1 && width != 2 && width != 4 && width != 8)
    throw DcuException(fmt::format(
        "The ordinal value of type {} at offset {} is {} bytes wide; it must be 1, 2, 4 or 8.",
        typeName, offset, width));
  return fmt::format("{}", signExtended(littleEndian(digits), width));
}

std::string ValueDecoder::decodeByName(std::string_view typeName, ByteView bytes,
                                       std::uint64_t offset) const {
  const auto *type = std::ranges::find(kBasicTypes, typeName, &BasicType::name);
  if (type == std::end(kBasicTypes))
    throw DcuException(fmt::format("Unknown type: {}, its value need to be deduced.", typeName));
  const Value value{typeName, bytes, offset};
  const bool unicode = isUnicodeVersion(unit_.version);
  switch (type->kind) {
  case Kind::Unsigned:
    return fmt::format("{}", value.unsignedAt(type->width));
  case Kind::Signed:
    return fmt::format("{}", value.signedAt(type->width));
  case Kind::Boolean:
    return value.unsignedAt(type->width) == 1 ? "True" : "False";
  case Kind::NonZero:
    return value.unsignedAt(type->width) != 0 ? "True" : "False";
  case Kind::Double:
    return printfText("%g", std::bit_cast<double>(value.unsignedAt(type->width)));
  case Kind::Currency:
    return printfText("%g", static_cast<double>(value.signedAt(type->width)) / 10000.0);
  case Kind::Extended:
    return printfText("%Lg", extendedValue(value.at(type->width).first<10>()));
  case Kind::AnsiChar:
    return unit_.charLiteral(value.at(type->width)[0]);
  case Kind::Char:
    return unicode ? codePointLiteral(value.unsignedAt(2)) : unit_.charLiteral(value.at(1)[0]);
  case Kind::WideChar:
  case Kind::Ucs4Char:
    return codePointLiteral(value.unsignedAt(type->width));
  case Kind::Empty:
    return {};
  case Kind::AnsiString:
    if (unicode) {
      const LongString string = longString(value);
      return pascalLiteral(
          CodePage::convert(string.codePage, CodePage::kUtf8, asText(string.characters)));
    }
    return pascalLiteral(CodePage::convert(unit_.settings().codePage, CodePage::kUtf8,
                                           asText(byteCountedString(value, kShortHeader))));
  case Kind::Utf8String:
    return pascalLiteral(asText(longString(value).characters));
  case Kind::UnicodeString:
    return pascalLiteral(utf16ToUtf8(asText(longString(value).characters)));
  case Kind::WideString:
    // The length word counts bytes, as the typed-constant size counts it.
    return pascalLiteral(utf16ToUtf8(asText(byteCountedString(value, kLengthHeader))));
  }
  return {};
}

long double extendedFromFields(std::span<const std::uint8_t, 10> bytes) {
  const std::uint64_t mantissa = littleEndian(bytes.first<8>());
  const std::uint64_t signAndExponent = littleEndian(bytes.last<2>());
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = static_cast<int>(signAndExponent & 0x7FFF);
  const bool integerBit = (mantissa >> 63) != 0;
  constexpr int kBias = 16383;
  constexpr int kFractionBits = 63;
  long double magnitude;
  if (exponent == 0x7FFF)
    magnitude = integerBit && (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                                   : std::numeric_limits<long double>::quiet_NaN();
  else if (exponent != 0 && !integerBit)
    magnitude = std::numeric_limits<long double>::quiet_NaN();
  else // denormals share the smallest normal exponent
    magnitude = std::ldexp(static_cast<long double>(mantissa),
                           (exponent == 0 ? 1 : exponent) - kBias - kFractionBits);
  return negative ? -magnitude : magnitude;
}

} // namespace unitrev
