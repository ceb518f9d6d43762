// Class variable member (sub-tag '-', 0x2D): the member header, pu typeIndex, pu value2 (the
// symbol number of its data record). Declared as "class var Name: TType;", or, when its data
// is a typed constant, as "const Name: TType = Value;".
#pragma once

#include <cstdint>

#include "parsers/types/memberparser.hpp"

namespace unitrev {

class ConstVariableDeclareParser;

class ClassVarMemberParser : public MemberParser {
public:
  void parse(DcuParser &reader) override;
  const ClassVarMemberParser *asClassVar() const final { return this; }
  std::string_view kindName() const override { return "class var"; }
  void appendDebugFields(std::string &out) const override;
  void writeDeclaration(MemberLines &lines) const override;

  std::uint64_t typeIndex = 0;
  std::uint64_t value2 = 0;
  // The typed constant that value2 names, if it is one (set once the unit has been read).
  const ConstVariableDeclareParser *constant = nullptr;
};

} // namespace unitrev
