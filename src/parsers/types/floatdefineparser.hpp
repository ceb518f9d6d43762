// Floating-point type record (tag 'I', 0x49): the common type header, then u8 kind.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class FloatDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // The System type of the kind: 0 Real48, 1 Single, 2 Double, 3 Extended, 4 Comp, 5 Currency
  // (its constants hold values scaled by 10000); Unknown for another kind, or a size that
  // is not the kind's. A declared name is used before this text.
  std::string definitionText() const override;
  void writeDebugLines(DcuStringArray &lines) const override;

  // The kind byte of the 8-byte type whose values are ten-thousandths.
  static constexpr std::uint8_t kCurrencyKind = 5;

  std::uint8_t kind = 0;
};

} // namespace unitrev
