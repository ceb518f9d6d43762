/*
 * Reads a set type's flags and element type index after the common header; the index becomes text
 * only in definitionText.
 */
#include "parsers/types/setdefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

namespace unitrev {

void SetDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  flags = reader.readUInt8();
  elementType = reader.readPackedUInt();
}

std::string SetDefineParser::definitionText() const {
  return fmt::format(FMT_COMPILE("set of {}"), nestedTypeName(elementType));
}

} // namespace unitrev
