// Parameters of a routine or procedural type passed by reference (sub-tag 0x22 '"'): the
// variable layout, as for value parameters. flag1 tells the kind: bit 0x02 clear `const` (a
// constant record passed by reference), bit 0x80 `out`, any other `var`.
#pragma once

#include "parsers/declarations/valueparamdeclareparser.hpp"

namespace unitrev {

class VarParamDeclareParser : public ValueParamDeclareParser {
public:
  std::string_view kindKeyword() const override;
};

inline constexpr std::uint64_t kOutParamFlag = 0x80;

} // namespace unitrev
