// The unit's flags record (tag 0x02): a name (length byte and bytes), then six packed
// unsigned values. It takes a symbol index; its name names the unit, the values are kept only.
#pragma once

#include <array>
#include <cstdint>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

class DcuFlagsParser : public NameParser {
public:
  void parse(DcuParser &reader) override;

  // In record order.
  std::array<std::uint64_t, 6> values{};
};

} // namespace unitrev
