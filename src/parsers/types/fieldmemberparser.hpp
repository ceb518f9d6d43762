// Field member (sub-tag ',', 0x2C): the member header, pu typeIndex, ps offset of the field
// in the instance. Declared as "Name: TType;" (the offset only in debug mode).
#pragma once

#include <cstdint>

#include "parsers/types/memberparser.hpp"

namespace unitrev {

class FieldMemberParser : public MemberParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "field"; }
  void appendDebugFields(std::string &out) const override;
  void writeDeclaration(MemberLines &lines) const override;
  const FieldMemberParser *asField() const final { return this; }

  std::uint64_t typeIndex = 0;
  std::int64_t offset = 0;
};

} // namespace unitrev
