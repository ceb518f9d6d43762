// Threadvar record (tag '2', 0x32): the variable layout (name-and-flags header, pu type index,
// ps offset, trailers) of a variable with one instance per thread.
#pragma once

#include "parsers/declarations/variabledeclareparser.hpp"

namespace unitrev {

class ThreadVarDeclareParser : public VariableDeclareParser {
public:
  // "Name: Type;" under a threadvar heading.
  DcuStringArray text() const override;
};

} // namespace unitrev
