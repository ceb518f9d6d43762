// Floating-point type record (tag 'I', 0x49): the common type header, then u8 kind.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class FloatDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // The System type that the size alone tells: Single (4), Real48 (6), Extended (10). Size 8
  // is Double, Comp or Currency: kind 5 is Currency (its constants hold values scaled by
  // 10000); the other 8-byte kinds are not known and are written Unknown (as is any other
  // size). A declared name is used before this text.
  std::string definitionText() const override;
  DcuStringArray debugLines() const override;

  // The kind byte of the 8-byte type whose values are ten-thousandths.
  static constexpr std::uint8_t kCurrencyKind = 5;

  std::uint8_t kind = 0;
};

} // namespace unitrev
