#include "parsers/types/floatdefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

namespace unitrev {

void FloatDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  kind = reader.readUInt8();
}

std::string FloatDefineParser::definitionText() const {
  // The kind is the runtime's float type plus one (ftSingle .. ftCurr), 0 for Real48, as
  // System's own records show them under their names; the size must agree with it.
  struct ByKind {
    std::uint8_t kind;
    std::uint64_t size;
    const char *name;
  };
  static constexpr ByKind kByKind[] = {{0, 6, "Real48"}, {1, 4, "Single"},
                                       {2, 8, "Double"}, {3, 10, "Extended"},
                                       {4, 8, "Comp"},   {kCurrencyKind, 8, "Currency"}};
  for (const ByKind &known : kByKind)
    if (known.kind == kind && known.size == size)
      return known.name;
  return "Unknown";
}

void FloatDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(
      fmt::format(FMT_COMPILE("floating-point type: {}, kind: {}"), headerDebugFields(), kind));
}

} // namespace unitrev
