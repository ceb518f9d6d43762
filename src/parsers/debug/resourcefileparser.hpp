// Resource-file record (tag 'r', 0x72): a .dfm or .res file linked into the unit, laid out as
// a source-file record: name, u32 DOS date-time, pu source-file number.
#pragma once

#include "parsers/debug/sourcefileparser.hpp"

namespace unitrev {

class ResourceFileParser : public SourceFileParser {
public:
  // "{$R name}"; the form file named like the unit is "{$R *.dfm}", as Delphi writes it.
  DcuStringArray directiveText() const override;
};

// The file name as a directive argument: quoted when it holds a blank.
std::string directiveArgument(std::string_view fileName);

} // namespace unitrev
