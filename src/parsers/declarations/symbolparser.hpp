// Symbol records (tag '5', 0x35): the name-and-flags header, a packed unsigned value, any
// number of bytes 'c' (0x63), then a trailer run ('6' with an additional record, 'k', 'j').
// They only take a symbol index; they have no text.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/trailerrun.hpp"

namespace unitrev {

class SymbolParser : public NameFlagParser {
public:
  void parse(DcuParser &reader) override;

  std::uint64_t symbolValue = 0;
  TrailerRun trailers;
};

} // namespace unitrev
