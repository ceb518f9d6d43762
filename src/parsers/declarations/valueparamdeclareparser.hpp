// Parameters of a routine (sub-tag 0x21 inside a routine record): the variable layout, the
// name-and-flags header, packed type index, packed signed offset and optional trailer.
#pragma once

#include "parsers/declarations/variabledeclareparser.hpp"

namespace unitrev {

class ValueParamDeclareParser : public VariableDeclareParser {
public:
  // "Name: Type" without a semicolon, for the routine to join with "; "; a hidden name only
  // as a { } comment in debug mode.
  DcuStringArray text() const override;
};

} // namespace unitrev
