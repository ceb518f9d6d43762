#include "parsers/types/textdefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

DcuStringArray TextDefineParser::debugLines() const {
  DcuStringArray lines;
  lines.addLineComment(fmt::format("text file type: {}", headerDebugFields()));
  return lines;
}

} // namespace unitrev
