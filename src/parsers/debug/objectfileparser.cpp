/*
 * Turns the record's name into a link directive: my file.obj comes out as {$L 'my file.obj'}.
 */
#include "parsers/debug/objectfileparser.hpp"

#include <fmt/format.h>

#include "parsers/debug/resourcefileparser.hpp"

namespace unitrev {

DcuStringArray ObjectFileParser::directiveText() const {
  DcuStringArray lines;
  lines.addLine(fmt::format("{{$L {}}}", directiveArgument(name())));
  return lines;
}

} // namespace unitrev
