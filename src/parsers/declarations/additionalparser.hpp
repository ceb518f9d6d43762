// The additional record that may follow a variable-like record or a routine, after its byte
// '6' (0x36): seven packed unsigned values, the sixth the number of extra bytes that follow
// the owner's data in the code block.
#pragma once

#include <array>
#include <cstdint>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

inline constexpr std::uint8_t kAdditionalTag = 0x36;

class AdditionalParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;

  // Bytes of extra data after the owner's data in the code block.
  std::uint64_t extraSize() const { return values[5]; }

  // In record order; only the sixth has a known meaning.
  std::array<std::uint64_t, 7> values{};
};

} // namespace unitrev
