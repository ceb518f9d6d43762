#include "parsers/types/typeydefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void TypeYDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
}

DcuStringArray TypeYDefineParser::debugLines() const {
  DcuStringArray lines;
  lines.addLineComment(
      fmt::format("type Y: {}, value1: {}, value2: {}", headerDebugFields(), value1, value2));
  return lines;
}

} // namespace unitrev
