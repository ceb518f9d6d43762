// Constructor member (sub-tag '/', 0x2F): the layout of a method member.
#pragma once

#include "parsers/types/methodmemberparser.hpp"

namespace unitrev {

class ConstructorMemberParser : public MethodMemberParser {
public:
  std::string_view kindName() const override { return "constructor"; }

protected:
  std::string_view routineKeyword(bool) const override { return "constructor"; }
};

} // namespace unitrev
