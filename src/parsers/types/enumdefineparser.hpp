// Enumeration record (tag 'C', 0x43), an enumeration or a subrange of one: the common type
// header, then pu extra1, pu extra2, pu baseType, ps low, ps high, pu extra3. The members are
// not in the record: the finishing pass takes them from the unit's constants of this type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class EnumDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  const EnumDefineParser *asEnumeration() const final { return this; }
  // (A, B, C) for an enumeration with members; for a subrange, its bounds as members of the
  // base enumeration, or as numbers when they lie outside its member list.
  std::string definitionText() const override;

  std::uint64_t extra1 = 0;
  std::uint64_t extra2 = 0;
  std::uint64_t baseType = 0;
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::uint64_t extra3 = 0;
  // Member texts in declaration order, added by the finishing pass.
  std::vector<std::string> members;
  // The members' names and ordinals, in the same order.
  struct Member {
    std::string_view name;
    std::int64_t ordinal = 0;
  };
  std::vector<Member> memberValues;
  // Decided by the flags of the last member constant, read when marking declarations.
  bool scoped = false;
};

} // namespace unitrev
