/*
 * Reports a function's result variable as a debug comment and gives no lines otherwise; parsing is
 * inherited unchanged.
 */
#include "parsers/declarations/resultdeclareparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

DcuStringArray ResultDeclareParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug)
    lines.addLineComment(fmt::format("result {}: {}; {}", name, reader().typeName(typeIndex),
                                     debugFields(static_cast<std::uint64_t>(offset))));
  return lines;
}

} // namespace unitrev
