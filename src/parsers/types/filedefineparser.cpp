/*
 * Reads a file type and writes it as "file" or "file of T", with the element type's name looked up
 * when the text is built, not during parsing.
 */
#include "parsers/types/filedefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void FileDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  baseType = reader.readPackedUInt();
}

std::string FileDefineParser::definitionText() const {
  return baseType == 0 ? std::string("file") : fmt::format("file of {}", nestedTypeName(baseType));
}

void FileDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(
      fmt::format("file type: {}, base type index: {}", headerDebugFields(), baseType));
}

} // namespace unitrev
