// Destructor member (sub-tag '0', 0x30): the layout of a method member.
#pragma once

#include "parsers/types/methodmemberparser.hpp"

namespace unitrev {

class DestructorMemberParser : public MethodMemberParser {
public:
  std::string_view kindName() const override { return "destructor"; }

protected:
  std::string_view routineKeyword(bool) const override { return "destructor"; }
};

} // namespace unitrev
