// Nested type member (sub-tag '*', 0x2A), also each parameter of a generic parameter list:
// the member header, pu typeIndex.
#pragma once

#include <cstdint>

#include "parsers/types/memberparser.hpp"

namespace unitrev {

class NestedTypeMemberParser : public MemberParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "type"; }
  std::string debugFields() const override;

  std::uint64_t typeIndex = 0;
};

} // namespace unitrev
