// Variant type record (tag 'S', 0x53, in System): the common type header (size 16), then pu
// oleValue: 0 for Variant, 1 for OleVariant.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class VariantDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // "Variant" or "OleVariant".
  std::string definitionText() const override;
  void writeDebugLines(DcuStringArray &lines) const override;

  std::uint64_t oleValue = 0;
};

} // namespace unitrev
