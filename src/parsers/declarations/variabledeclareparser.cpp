#include "parsers/declarations/variabledeclareparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/optionalbyte.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kEndMarker = 0x6A; // 'j'

} // namespace

void VariableDeclareParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  offset = reader.readPackedInt();
  if (takeOptionalByte(reader, kAdditionalTag)) {
    additional = reader.create<AdditionalParser>();
    reader.addSymbol(additional);
    additional->parse(reader);
  } else {
    takeOptionalByte(reader, kEndMarker);
  }
}

std::string VariableDeclareParser::debugFields(std::uint64_t shownOffset) const {
  return fmt::format("flag1: ${:X}, flag2: ${:X}, flag3: ${:X}, hash: ${:X}, type index: {}, "
                     "offset: ${:X}",
                     flag1, flag2, flag3, hash, typeIndex, shownOffset);
}

DcuStringArray VariableDeclareParser::text() const {
  DcuStringArray lines;
  const bool debug = reader().settings().debug;
  const std::string typeText = reader().typeName(typeIndex);
  // Negative offsets show as their 64-bit two's complement.
  const std::string fields = debugFields(static_cast<std::uint64_t>(offset));
  if (hasVisibleName()) {
    lines.setContentType(ContentType::Var);
    lines.addLine(debug ? fmt::format("{}: {}{{ {} }};", name, typeText, fields)
                        : fmt::format("{}: {};", name, typeText));
  } else if (debug) {
    lines.addLineComment(fmt::format("var {}: {}; {}", name, typeText, fields));
  }
  return lines;
}

} // namespace unitrev
