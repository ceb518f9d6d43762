// Records that stand for no Pascal text but show their raw fields in debug mode, in the
// unit's annotation table.
#pragma once

#include <string_view>

#include "reader/dcuparser.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev {

// One line comment with the note in debug mode; empty otherwise.
inline DcuStringArray debugNoteText(const DcuParser &unit, std::string_view note) {
  DcuStringArray lines;
  if (unit.settings().debug)
    lines.addLineComment(note);
  return lines;
}

} // namespace unitrev
