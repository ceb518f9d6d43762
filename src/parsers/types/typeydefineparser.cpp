/*
 * Fills the common type header first, then a counted list of packed values and one closing packed
 * value; the reads must keep this order, as each starts where the last ended.
 */
#include "parsers/types/typeydefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void TypeYDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  reader.readCounted([&] { values.push_back(reader.readPackedUInt()); });
  value2 = reader.readPackedUInt();
}

DcuStringArray TypeYDefineParser::debugLines() const {
  DcuStringArray lines;
  lines.addLineComment(fmt::format("type Y: {}, values: [{}], value2: {}", headerDebugFields(),
                                   fmt::join(values, ", "), value2));
  return lines;
}

} // namespace unitrev
