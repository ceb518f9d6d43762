// Text file type record (tag 'P', 0x50, in System): the common type header only (size 720,
// the size of the runtime's text file record).
#pragma once

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class TextDefineParser : public TypeDefineParser {
public:
  std::string definitionText() const override { return "Text"; }
  void writeDebugLines(DcuStringArray &lines) const override;
};

} // namespace unitrev
