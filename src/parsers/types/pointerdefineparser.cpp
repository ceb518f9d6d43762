/*
 * Reads a pointer type as the common type header and two packed integers, and writes it as a caret
 * before the name of its base type.
 */
#include "parsers/types/pointerdefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

namespace unitrev {

void PointerDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  baseType = reader.readPackedUInt();
  extra1 = reader.readPackedUInt();
}

std::string PointerDefineParser::definitionText() const {
  // A base type named Integer gives "^Integer".
  return fmt::format(FMT_COMPILE("^{}"), nestedTypeName(baseType));
}

void PointerDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(fmt::format(FMT_COMPILE("pointer: {}, base type index: {}, extra1: {}"),
                                   headerDebugFields(), baseType, extra1));
}

} // namespace unitrev
