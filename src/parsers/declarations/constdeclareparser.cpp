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
  const std::string text = valueBytes.empty()
                               ? decoder.decodePacked(typeIndex, value)
                               : decoder.decode(typeIndex, valueBytes,
                                                headerSize(typeText, unit.version));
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
