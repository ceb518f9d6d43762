/*
 * Reads the four numbers after a string type's common header and prints them in debug lines under
 * the derived class's baseName.
 */
#include "parsers/types/stringdefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

namespace unitrev {

void StringDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  // The list follows the record's order; reordering it would put values in the wrong fields.
  for (std::uint64_t *value : {&value1, &value2, &value3, &codePage})
    *value = reader.readPackedUInt();
}

void StringDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(fmt::format(FMT_COMPILE("{} type: {}, values: {} {} {}, code page: {}"),
                                   baseName(), headerDebugFields(), value1, value2, value3,
                                   codePage));
}

} // namespace unitrev
