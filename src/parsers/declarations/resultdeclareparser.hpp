// The result variable of a function (sub-tag 0x23 '#' inside a routine record, named "Result"
// in every unit seen): the variable layout, the name-and-flags header, pu type index, ps
// offset, then the trailers. The heading already says the result type, so it is not written
// among the routine's variables.
#pragma once

#include "parsers/declarations/variabledeclareparser.hpp"

namespace unitrev {

class ResultDeclareParser : public VariableDeclareParser {
public:
  // Nothing in plain mode; the raw fields as a line comment in debug mode.
  DcuStringArray text() const override;
};

} // namespace unitrev
