// Nested type member (sub-tag '*', 0x2A), also each parameter of a generic parameter list:
// the member header, pu typeIndex. In a class it is declared as a `type` list of one
// declaration, the type's own declaration under the member's name.
#pragma once

#include <cstdint>

#include "parsers/types/memberparser.hpp"

namespace unitrev {

class NestedTypeMemberParser : public MemberParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "type"; }
  void appendDebugFields(std::string &out) const override;
  // Nothing when the type is not defined in the unit or its kind is not known (the nested
  // types of generic instances): its declaration is not known.
  void writeDeclaration(MemberLines &lines) const override;

  std::uint64_t typeIndex = 0;
};

} // namespace unitrev
