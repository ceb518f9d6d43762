#include "parsers/declarations/layoutendparser.hpp"

#include "parsers/declarations/debugnote.hpp"

namespace unitrev {

DcuStringArray LayoutEndParser::text() const {
  return debugNoteText(reader(), "end of layout list");
}

} // namespace unitrev
