#include "parsers/declarations/constdeclareparser.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>

#include "parsers/declarations/valuedecoder.hpp"

namespace unitrev {
namespace {

// Bytes of the string header that precede the characters in the value bytes.
std::uint32_t headerSize(std::string_view typeText, std::uint32_t version) {
  struct Header {
    std::string_view typeName;
    std::uint32_t size;
  };
  static constexpr Header kHeaders[] = {
      {"RawString", 12}, {"UTF8String", 12}, {"WideString", 4}, {"UnicodeString", 12}};
  if (typeText == "AnsiString")
    return isUnicodeVersion(version) ? 12 : 8;
  for (const Header &header : kHeaders)
    if (header.typeName == typeText)
      return header.size;
  return 0;
}

// A constant of Currency keeps its value as an 80-bit extended that holds the value times
// 10000, a whole number; it is given back as that 64-bit count of ten-thousandths.
std::int64_t scaledCurrency(ByteView bytes, std::uint64_t position) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i)
    mantissa = mantissa << 8 | bytes[static_cast<std::size_t>(i)];
  const unsigned exponentWord = static_cast<unsigned>(bytes[8]) | (bytes[9] & 0x7Fu) << 8;
  if (mantissa == 0)
    return 0;
  const int exponent = static_cast<int>(exponentWord) - 16383;
  // Below 2^63 and without a fraction, as every Currency count is.
  if (exponent < 0 || exponent > 62 || (mantissa << (exponent + 1)) != 0)
    throw DcuException(fmt::format("The Currency constant at ${:X} holds no whole count of "
                                   "ten-thousandths.",
                                   position));
  const auto count = static_cast<std::int64_t>(mantissa >> (63 - exponent));
  return (bytes[9] & 0x80) != 0 ? -count : count;
}

} // namespace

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

std::string ConstDeclareParser::valueText() const {
  const DcuParser &unit = reader();
  const ValueDecoder decoder(unit);
  const std::string typeText = unit.typeName(typeIndex);
  const bool currency =
      valueBytes.size() == 10 && unit.typeDefinition(typeIndex) == "Currency";
  const std::string text =
      valueBytes.empty() ? decoder.decodePacked(typeIndex, value)
      : currency ? decoder.decodePacked(typeIndex, scaledCurrency(valueBytes, recordPosition()))
                 : decoder.decode(typeIndex, valueBytes, headerSize(typeText, unit.version));
  if (decoder.standsAlone(typeIndex))
    return text;
  return fmt::format("{}({})", typeText, text);
}

DcuStringArray ConstDeclareParser::text() const {
  DcuStringArray lines(ContentType::Const);
  if (reader().settings().debug)
    lines.addLine(fmt::format("{} = {}; // TypeIndex: {}, Unknown: {}", name, valueText(),
                              typeIndex, unknown));
  else
    lines.addLine(fmt::format("{} = {};", name, valueText()));
  return lines;
}

} // namespace unitrev
