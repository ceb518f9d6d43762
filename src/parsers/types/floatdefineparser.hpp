// Floating-point type record (tag 'I', 0x49): the common type header, then u8 kind.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class FloatDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // The System type that the size alone tells: Single (4), Real48 (6), Extended (10). Size 8
  // is Double, Comp or Currency, and which kind stands for which is not known, so it is
  // written Unknown (as is any other size); a declared name is used before this text.
  std::string definitionText() const override;
  DcuStringArray debugLines() const override;

  std::uint8_t kind = 0;
};

} // namespace unitrev
