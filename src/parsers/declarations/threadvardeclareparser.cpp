#include "parsers/declarations/threadvardeclareparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

DcuStringArray ThreadVarDeclareParser::text() const {
  const bool debug = reader().settings().debug;
  if (classMember != nullptr) {
    // Declared in its class as a class threadvar, which its member writes there.
    DcuStringArray lines;
    if (debug)
      lines.addLineComment(fmt::format("class threadvar {}: {}", name,
                                       debugFields(static_cast<std::uint64_t>(offset))));
    return lines;
  }
  if (hasVisibleName() && name.find('.') != std::string_view::npos) {
    // The data of a class member that no member of the unit names: a qualified name is no
    // declaration at unit level, so it stays a comment.
    DcuStringArray lines;
    lines.addLineComment(fmt::format("class threadvar {}: {}{}", name, reader().typeName(typeIndex),
                                     debug ? "; " + debugFields(static_cast<std::uint64_t>(offset))
                                           : std::string()));
    return lines;
  }
  DcuStringArray lines = VariableDeclareParser::text();
  // Hidden names give a comment, which belongs under no heading.
  if (lines.contentType() == ContentType::Var)
    lines.setContentType(ContentType::ThreadVar);
  return lines;
}

} // namespace unitrev
