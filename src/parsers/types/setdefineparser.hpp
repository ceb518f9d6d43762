// Set record (tag 'J', 0x4A): the common type header, then u8 flags and pu elementType.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class SetDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // set of the element type's name (or its definition when it is anonymous).
  std::string definitionText() const override;

  std::uint8_t flags = 0;
  std::uint64_t elementType = 0;
};

} // namespace unitrev
