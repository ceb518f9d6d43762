// Type definition records (tags 0x40 to 0x56): the common header of packed unsigned values
// dataSize, size, extra and dataOffset, then the fields of each kind. A definition has no text
// of its own; it answers under which name it was declared and how it is written in full.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/declarations/baseparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class TypeDefineParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;

  std::string_view declaredName() const { return declaredName_; }
  void setDeclaredName(std::string_view name) { declaredName_ = name; }
  // The type written out in full, such as (Red, Green), 0 .. 9 or set of TColor.
  virtual std::string definitionText() const { return "Unknown"; }

  std::uint64_t dataSize = 0;
  std::uint64_t size = 0;
  std::uint64_t extra = 0;
  std::uint64_t dataOffset = 0;
  ByteView data;

protected:
  // typeName of a type written inside this one. Anonymous types are written inside each
  // other, so a unit whose types refer to themselves, or nest without end, fails here instead
  // of exhausting the stack.
  std::string nestedTypeName(std::uint64_t index) const;

private:
  std::string_view declaredName_;
};

} // namespace unitrev
