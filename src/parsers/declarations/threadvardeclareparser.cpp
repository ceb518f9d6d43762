#include "parsers/declarations/threadvardeclareparser.hpp"

namespace unitrev {

DcuStringArray ThreadVarDeclareParser::text() const {
  DcuStringArray lines = VariableDeclareParser::text();
  // Hidden names give a comment, which belongs under no heading.
  if (lines.contentType() == ContentType::Var)
    lines.setContentType(ContentType::ThreadVar);
  return lines;
}

} // namespace unitrev
