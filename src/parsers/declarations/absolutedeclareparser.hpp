// Absolute variable record (tag '$', 0x24) at the top level: the variable layout
// (name-and-flags header, pu type index, ps value, trailers) of a variable that overlays
// another one. The value is the symbol number of the overlaid variable (the units show it in
// routines; no top-level record is in the corpus): "absolute Other" only when it names a
// visible variable other than this one, else a plain variable, the value in the debug text.
#pragma once

#include "parsers/declarations/variabledeclareparser.hpp"

namespace unitrev {

class AbsoluteDeclareParser : public VariableDeclareParser {
public:
  // "Name: Type absolute Other;" or "Name: Type;" under a var heading; in debug mode the raw
  // fields with the value as the offset, and "absolute".
  DcuStringArray text() const override;
};

} // namespace unitrev
