/*
 * Writes the text file type's debug line from the common header fields alone.
 */
#include "parsers/types/textdefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void TextDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(fmt::format("text file type: {}", headerDebugFields()));
}

} // namespace unitrev
