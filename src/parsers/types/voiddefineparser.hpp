// Void type record (tag 0x40), the result type of procedures: the common type header, then
// pu extra1.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class VoidDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  std::string definitionText() const override { return "Void"; }
  bool isVoid() const override { return true; }

  std::uint64_t extra1 = 0;
};

} // namespace unitrev
