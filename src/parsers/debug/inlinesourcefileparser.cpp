/*
 * Prints the stored stamp in hexadecimal instead of as a date, and yields no lines at all outside
 * debug mode.
 */
#include "parsers/debug/inlinesourcefileparser.hpp"

#include <fmt/format.h>

namespace unitrev {

DcuStringArray InlineSourceFileParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug)
    lines.addLineComment(fmt::format("{:03} {} inlined or generic code, time stamp: ${:X}",
                                     number(), name(), modifiedAt().raw));
  return lines;
}

} // namespace unitrev
