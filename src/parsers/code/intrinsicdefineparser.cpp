/*
 * Builds an intrinsic's debug annotation: the routine heading, then the raw fields, set in literal
 * braces and passed to debugNoteText.
 */
#include "parsers/code/intrinsicdefineparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/debugnote.hpp"

namespace unitrev {

DcuStringArray IntrinsicDefineParser::text() const {
  return debugNoteText(
      reader(), fmt::format("intrinsic {} {{ {} }}",
                            headingText(isFunction() ? "function" : "procedure", name, false),
                            debugFields()));
}

} // namespace unitrev
