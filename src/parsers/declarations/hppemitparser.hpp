// C++ header text record (tag 0xA0): u8 placement (0, or 1 for text emitted at the end of
// the header), pu L, then L bytes of text that the compiler copies into the generated C++
// header. Written {$HPPEMIT 'text'} or {$HPPEMIT END 'text'} in the interface section.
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
  // {$HPPEMIT 'text'} or {$HPPEMIT END 'text'}; a placement of no known meaning follows as
  // a comment, in debug mode any placement.
  DcuStringArray text() const override;

  static constexpr std::uint8_t kAtStart = 0;
  static constexpr std::uint8_t kAtEnd = 1;

  std::uint8_t placement = 0;
  ByteView bytes;
};

} // namespace unitrev
