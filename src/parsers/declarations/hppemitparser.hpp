// C++ header text record (tag 0xA0): pu (0 in every unit seen), pu L, then L bytes of text
// that the compiler copies into the generated C++ header. Written {$HPPEMIT 'text'} in the
// interface section.
#pragma once

#include <cstdint>
#include <string_view>

#include "parsers/declarations/baseparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class HppEmitParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  std::uint32_t sectionMask() const override { return kInterface; }
  // {$HPPEMIT 'text'}; in debug mode the first value follows as a comment.
  DcuStringArray text() const override;

  std::uint64_t firstValue = 0;
  ByteView bytes;
};

} // namespace unitrev
