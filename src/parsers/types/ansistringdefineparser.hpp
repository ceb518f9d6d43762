// AnsiString type record (tag 'R', 0x52): the layout of StringDefineParser. System's own
// AnsiString has code page 0; a unit's `type T = type AnsiString(65001)` stores its code page.
#pragma once

#include "parsers/types/stringdefineparser.hpp"

namespace unitrev {

class AnsiStringDefineParser : public StringDefineParser {
public:
  std::string_view baseName() const override { return "AnsiString"; }
  // "AnsiString", or "AnsiString(65001)" with the code page.
  std::string definitionText() const override;
};

} // namespace unitrev
