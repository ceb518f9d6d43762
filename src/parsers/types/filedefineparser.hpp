// File type record (tag 'O', 0x4F): the common type header (size 592, the size of the
// runtime's file record), then pu baseType, the element type of a typed file (0: untyped).
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class FileDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // "file of T", or "file" for an untyped file.
  std::string definitionText() const override;
  void writeDebugLines(DcuStringArray &lines) const override;

  std::uint64_t baseType = 0;
};

} // namespace unitrev
