// End of a layout list (tag 0xA2, no body): closes the run of layout nodes (tag 0xA1) that
// follows a record type.
#pragma once

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

class LayoutEndParser : public BaseParser {
public:
  // Closes the list of the record type just before.
  void parse(DcuParser &reader) override;
  // In debug mode, for the annotation table: a comment that marks the end.
  DcuStringArray text() const override;
};

} // namespace unitrev
