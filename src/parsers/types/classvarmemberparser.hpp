// Class variable member (sub-tag '-', 0x2D): the member header, pu typeIndex, pu value2.
// Declared as "class var Name: TType;".
#pragma once

#include <cstdint>

#include "parsers/types/memberparser.hpp"

namespace unitrev {

class ClassVarMemberParser : public MemberParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "class var"; }
  std::string debugFields() const override;
  DcuStringArray declaration() const override;

  std::uint64_t typeIndex = 0;
  std::uint64_t value2 = 0;
};

} // namespace unitrev
