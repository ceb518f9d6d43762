/*
 * Reads a class reference type and, when its class body has already been read, links the two. The
 * text and the debug line are then built from value1, the index of the class.
 */
#include "parsers/types/classdefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/types/classbodydefineparser.hpp"

namespace unitrev {

void ClassDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  // A body that comes later is not found here, so body stays null until that record's own parse
  // sets it.
  value2 = reader.readPackedUInt();
  // A class reference names its class with value1 too, but has type data of its own.
  if (dataSize == 0)
    if (auto *before = dynamic_cast<ClassBodyDefineParser *>(reader.typeAt(value1)))
      body = before;
}

std::string ClassDefineParser::definitionText() const {
  if (reader().typeAt(value1) == nullptr)
    return "class";
  return fmt::format(FMT_COMPILE("class of {}"), nestedTypeName(value1));
}

void ClassDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(fmt::format(FMT_COMPILE("class type: {}, value1: {}, value2: {}{}"),
                                   headerDebugFields(), value1, value2,
                                   body != nullptr ? ", with body" : ""));
}

} // namespace unitrev
