// Class thread variable member (sub-tag '2', 0x32): the class variable's layout, the member
// header, pu typeIndex, pu value2. Declared as "class threadvar Name: TType;".
#pragma once

#include "parsers/types/classvarmemberparser.hpp"

namespace unitrev {

class ClassThreadVarMemberParser : public ClassVarMemberParser {
public:
  std::string_view kindName() const override { return "class threadvar"; }
};

} // namespace unitrev
