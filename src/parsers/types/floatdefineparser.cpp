#include "parsers/types/floatdefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void FloatDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  kind = reader.readUInt8();
}

std::string FloatDefineParser::definitionText() const {
  struct BySize {
    std::uint64_t size;
    const char *name;
  };
  // TODO: the kinds of the 8-byte types; the units seen hold a single anonymous 'I' (kind 5).
  static constexpr BySize kBySize[] = {{4, "Single"}, {6, "Real48"}, {10, "Extended"}};
  for (const BySize &known : kBySize)
    if (known.size == size)
      return known.name;
  return "Unknown";
}

DcuStringArray FloatDefineParser::debugLines() const {
  DcuStringArray lines;
  lines.addLineComment(fmt::format("floating-point type: {}, kind: {}", headerDebugFields(), kind));
  return lines;
}

} // namespace unitrev
