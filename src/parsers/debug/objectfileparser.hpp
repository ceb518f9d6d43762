// Linked object-file record (tag 'q', 0x71): an .obj file linked into the unit, laid out as a
// source-file record: name, u32 DOS date-time, pu source-file number.
#pragma once

#include "parsers/debug/sourcefileparser.hpp"

namespace unitrev {

class ObjectFileParser : public SourceFileParser {
public:
  // "{$L name}".
  DcuStringArray directiveText() const override;
};

} // namespace unitrev
