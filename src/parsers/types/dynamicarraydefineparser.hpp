// Dynamic array type record (tag 'X', 0x58): the common type header (size 4), then
// pu arrayType and pu extra1 (0 in every unit seen). arrayType names an array record 'L'
// with the bounds 0 .. -1 whose element type is the dynamic array's.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class DynamicArrayDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  bool holdsAddress() const override { return true; }
  // array of T, T the element type of the named array record (or the named type itself
  // when it is no array record).
  std::string definitionText() const override;
  void writeDebugLines(DcuStringArray &lines) const override;

  std::uint64_t arrayType = 0;
  std::uint64_t extra1 = 0;
};

} // namespace unitrev
