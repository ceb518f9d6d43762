// WideString type record (tag 'U', 0x55, in System): the layout of StringDefineParser.
#pragma once

#include "parsers/types/stringdefineparser.hpp"

namespace unitrev {

class WideStringDefineParser : public StringDefineParser {
public:
  std::string_view baseName() const override { return "WideString"; }
};

} // namespace unitrev
