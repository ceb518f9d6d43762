// Array record (tag 'L', 0x4C): the common type header, then u8 flags (bit 0: packed),
// pu indexType and pu elementType. Short strings (tag 'K') share the layout and add
// pu extra1 at the end.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class ArrayDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // [packed] array [index type] of element type.
  std::string definitionText() const override;
  const ArrayDefineParser *asArray() const final { return this; }

  std::uint8_t flags = 0;
  std::uint64_t indexType = 0;
  std::uint64_t elementType = 0;
  // Set by the record loop for tag 'K', whose record has extra1.
  bool isShortString = false;
  std::uint64_t extra1 = 0;
};

} // namespace unitrev
