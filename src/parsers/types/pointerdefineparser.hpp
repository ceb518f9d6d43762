// Pointer type record (tag 'E', 0x45): the common type header, then pu baseType (the type
// pointed to) and pu extra1 (0 in every unit seen).
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class PointerDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  bool holdsAddress() const override { return true; }
  // ^T with T the base type's name.
  std::string definitionText() const override;
  void writeDebugLines(DcuStringArray &lines) const override;

  std::uint64_t baseType = 0;
  std::uint64_t extra1 = 0;
};

} // namespace unitrev
