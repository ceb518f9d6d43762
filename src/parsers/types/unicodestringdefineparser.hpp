// UnicodeString type record (tag '[', 0x5B, in System): the layout of StringDefineParser.
#pragma once

#include "parsers/types/stringdefineparser.hpp"

namespace unitrev {

class UnicodeStringDefineParser : public StringDefineParser {
public:
  std::string_view baseName() const override { return "UnicodeString"; }
};

} // namespace unitrev
