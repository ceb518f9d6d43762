// Symbol records (tag '5', 0x35): the name-and-flags header, a packed unsigned value, any
// number of bytes 'c' (0x63), then an optional byte 'j' (0x6A). They only take a symbol
// index; they have no text.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameflagparser.hpp"

namespace unitrev {

class SymbolParser : public NameFlagParser {
public:
  void parse(DcuParser &reader) override;

  std::uint64_t symbolValue = 0;
};

} // namespace unitrev
