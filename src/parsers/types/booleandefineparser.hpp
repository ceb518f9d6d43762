// Boolean-like range record (tag 'A', 0x41): the range layout, the common type header, then
// pu baseType, ps low, ps high, pu extra2. Boolean, ByteBool, WordBool and LongBool, and the
// hidden "." parameter of constructors, are of this kind.
#pragma once

#include "parsers/types/rangedefineparser.hpp"

namespace unitrev {

class BooleanDefineParser : public RangeDefineParser {
public:
  // Boolean for the one-byte range 0 .. 1 (every record of the kind seen; their extra1 is
  // their own type index), else the name of another named type that extra1 names, else
  // the bounds as numbers.
  std::string definitionText() const override;
  void writeDebugLines(DcuStringArray &lines) const override;
};

} // namespace unitrev
