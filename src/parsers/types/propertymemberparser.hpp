// Property member (sub-tag '1', 0x31): the member header, then nine packed values: pu
// typeIndex, pu value2, ps index (0x80000000: none), pu readSymbol, pu writeSymbol (symbol
// numbers of a field, a routine record or an interface method; 0: none), pu stored, pu value7,
// pu value8, ps defaultValue (0x80000000: nodefault). In a dispatch interface only three: typeIndex, value2 (2 or 6)
// and the dispatch number.
// Declared as "property Name[Params]: TType index I read R write W stored S default D;"
// with the parts present: an array property's type is a procedural type 'H' that gives its
// parameters and, as the result, its type; flag1 0x20 marks the array property that is the
// class's default one; a property redeclared to change its visibility has type index 0.
#pragma once

#include <cstdint>

#include "parsers/types/memberparser.hpp"

namespace unitrev {

inline constexpr std::uint64_t kNoPropertyValue = 0x80000000;

class PropertyMemberParser : public MemberParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "property"; }
  void appendDebugFields(std::string &out) const override;
  // Nothing when a symbol it names is not known, and in dispatch interfaces (whether such a
  // property is readonly is not known).
  // The default as PropertyDefaultText writes it; where the unit does not name the value,
  // no default part, and in debug mode its bits in a comment.
  void writeDeclaration(MemberLines &lines) const override;

  std::uint64_t typeIndex = 0;
  std::uint64_t value2 = 0;
  std::uint64_t index = 0;
  std::uint64_t readSymbol = 0;
  std::uint64_t writeSymbol = 0;
  std::uint64_t stored = 0;
  std::uint64_t value7 = 0;
  std::uint64_t value8 = 0;
  std::uint64_t defaultValue = 0;
  std::uint64_t dispId = 0;
};

} // namespace unitrev
