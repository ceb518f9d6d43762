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
  // Of the 8-byte kinds only Currency is seen: kind 5, used by constants whose values hold
  // at most four decimals (59.95, 0.25), while longer ones (55.755833) use the 10-byte kind 3.
  if (size == 8 && kind == kCurrencyKind)
    return "Currency";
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
