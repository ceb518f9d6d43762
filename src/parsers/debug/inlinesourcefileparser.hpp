// Inline-source record (tag 'v', 0x76): a source file of another unit whose inlined or generic
// code this unit holds. Laid out as a source-file record (name, u32 time stamp, pu source-file
// number), but the time stamp is 0 and is not a date.
#pragma once

#include "parsers/debug/sourcefileparser.hpp"

namespace unitrev {

class InlineSourceFileParser : public SourceFileParser {
public:
  // In debug mode one line comment with the number, the name and the stored time stamp.
  DcuStringArray text() const override;
};

} // namespace unitrev
