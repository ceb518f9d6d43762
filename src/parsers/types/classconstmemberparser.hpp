// Class constant member (sub-tag '%', 0x25): the member header, then the constant layout:
// pu typeIndex, pu value2, pu n, then n value bytes, or for n = 0 a ps value. No unit of the
// corpus holds one, so only a value held as a number is declared, as a top-level constant
// writes it: "const Name = Integer(5);" (the value bytes of strings and the like only in
// debug mode).
#pragma once

#include <cstdint>

#include "parsers/types/memberparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class ClassConstMemberParser : public MemberParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "const"; }
  void appendDebugFields(std::string &out) const override;
  void writeDeclaration(MemberLines &lines) const override;

  std::uint64_t typeIndex = 0;
  std::uint64_t value2 = 0;
  // The value bytes when the record has them, else empty and the value is in value.
  ByteView bytes;
  std::int64_t value = 0;
};

} // namespace unitrev
