#include "parsers/declarations/valueparamdeclareparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

DcuStringArray ValueParamDeclareParser::text() const {
  DcuStringArray lines;
  const bool debug = reader().settings().debug;
  const std::string typeText = reader().typeName(typeIndex);
  const std::string fields = debugFields(static_cast<std::uint64_t>(offset));
  if (hasVisibleName())
    lines.addLine(debug ? fmt::format("{}: {}{{ {} }}", name, typeText, fields)
                        : fmt::format("{}: {}", name, typeText));
  else if (debug)
    lines.addComment(fmt::format("{}: {}; {}", name, typeText, fields));
  return lines;
}

} // namespace unitrev
