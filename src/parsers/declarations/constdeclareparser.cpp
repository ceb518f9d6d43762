#include "parsers/declarations/constdeclareparser.hpp"

#include <algorithm>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <optional>
#include <string_view>

#include "parsers/declarations/valuedecoder.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"

namespace unitrev {
namespace {

constexpr std::string_view kWideString = "WideString";

// Bytes of the string header that precede the characters in the value bytes.
std::uint32_t headerSize(std::string_view typeText, std::uint32_t version) {
  struct Header {
    std::string_view typeName;
    std::uint32_t size;
  };
  static constexpr Header kHeaders[] = {
      {"RawString", 12}, {"UTF8String", 12}, {"UnicodeString", 12}, {"string", 12}};
  if (typeText == "AnsiString")
    return isUnicodeVersion(version) ? 12 : 8;
  for (const Header &header : kHeaders)
    if (header.typeName == typeText)
      return header.size;
  return 0;
}

// A constant of Currency keeps its value as an 80-bit extended that holds the value times
// 10000. Mostly a whole number, given back as that 64-bit count of ten-thousandths; a value
// computed from other constants may fall between two counts, and then there is none.
std::optional<std::int64_t> scaledCurrency(ByteView bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i)
    mantissa = mantissa << 8 | bytes[static_cast<std::size_t>(i)];
  const unsigned exponentWord = static_cast<unsigned>(bytes[8]) | (bytes[9] & 0x7Fu) << 8;
  if (mantissa == 0)
    return 0;
  const int exponent = static_cast<int>(exponentWord) - 16383;
  // Below 2^63 and without a fraction, as every Currency count is.
  if (exponent < 0 || exponent > 62 || (mantissa << (exponent + 1)) != 0)
    return std::nullopt;
  const auto count = static_cast<std::int64_t>(mantissa >> (63 - exponent));
  return (bytes[9] & 0x80) != 0 ? -count : count;
}

// Floating-point types whose default values of parameters are stored as 10-byte extended
// values (Single 1.0 as 00 00 00 00 00 00 00 80 FF 3F in AdvGDIP.dcu); Currency has its own
// scaled form.
constexpr std::size_t kExtendedSize = 10;
constexpr std::string_view kExtendedDefaults[] = {"Single", "Double", "Real", "Extended", "Comp"};

// The value alone, decoded by the constant's own type.
std::string literalOf(const DcuParser &unit, std::uint64_t typeIndex, ByteView valueBytes,
                      std::int64_t value) {
  const ValueDecoder decoder(unit);
  const bool currency =
      valueBytes.size() == kExtendedSize && unit.typeDefinition(typeIndex) == "Currency";
  if (valueBytes.empty())
    return decoder.decodePacked(typeIndex, value);
  if (currency) {
    if (const std::optional<std::int64_t> count = scaledCurrency(valueBytes))
      return decoder.decodePacked(typeIndex, *count);
    return decoder.scaledExtendedText(valueBytes);
  }
  const std::string typeText = unit.typeName(typeIndex);
  if (typeText == kWideString)
    return decoder.wideConstantText(valueBytes);
  return decoder.decode(typeIndex, valueBytes, headerSize(typeText, unit.version));
}

} // namespace

std::string constantValueText(const DcuParser &unit, std::uint64_t typeIndex, ByteView valueBytes,
                              std::int64_t value) {
  const std::string text = literalOf(unit, typeIndex, valueBytes, value);
  if (ValueDecoder(unit).standsAlone(typeIndex))
    return text;
  return fmt::format(FMT_COMPILE("{}({})"), unit.typeName(typeIndex), text);
}

void ConstDeclareParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  unknown = reader.readPackedUInt();
  const std::uint64_t count = reader.readPackedUInt();
  // The unit data is below 4 GiB, so a clamped count fails the same way the real one would.
  if (count != 0)
    valueBytes =
        reader.readBytes(static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX)));
  else
    value = reader.readPackedInt();
  trailers = readTrailers(reader);
}

std::string ConstDeclareParser::literalText() const {
  return literalOf(reader(), typeIndex, valueBytes, value);
}

std::string ConstDeclareParser::defaultValueText(std::uint64_t parameterType) const {
  const DcuParser &unit = reader();
  const ValueDecoder decoder(unit);
  const BaseParser *own = unit.typeAt(typeIndex);
  if (valueBytes.empty()) {
    if (dynamic_cast<const EnumDefineParser *>(own) != nullptr)
      return decoder.setMemberText(typeIndex, value);
    // A Boolean-like or integer range holds the ordinal of the parameter's own type.
    if (dynamic_cast<const RangeDefineParser *>(own) != nullptr)
      return dynamic_cast<const EnumDefineParser *>(unit.typeAt(parameterType)) != nullptr
                 ? decoder.setMemberText(parameterType, value)
                 : decoder.decodePacked(parameterType, value);
    return literalText();
  }
  if (valueBytes.size() == kExtendedSize &&
      std::ranges::find(kExtendedDefaults, unit.typeDefinition(typeIndex)) !=
          std::end(kExtendedDefaults))
    return decoder.decodeByName("Extended", valueBytes, 0);
  return literalText();
}

std::string ConstDeclareParser::valueText() const {
  return constantValueText(reader(), typeIndex, valueBytes, value);
}

DcuStringArray ConstDeclareParser::text() const {
  DcuStringArray lines(ContentType::Const);
  if (reader().settings().debug)
    lines.addLine(fmt::format(FMT_COMPILE("{} = {}; // TypeIndex: {}, Unknown: {}"), name,
                              valueText(), typeIndex, unknown));
  else
    lines.addLine(fmt::format(FMT_COMPILE("{} = {};"), name, valueText()));
  return lines;
}

} // namespace unitrev
