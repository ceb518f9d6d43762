// Subrange records: character (tag 'B', 0x42), wide character ('Q', 0x51) and integer ('D',
// 0x44, and 'V', 0x56) subranges. Layout: the common type header, then pu extra1, ps low,
// ps high, pu extra2. The kind is not in the record; the record loop sets it from the tag.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class RangeDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // Integer, AnsiChar, WideChar, or the bounds as numbers or character literals.
  std::string definitionText() const override;

  std::uint64_t extra1 = 0;
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::uint64_t extra2 = 0;
  RangeType rangeType = RangeType::Integer;
};

} // namespace unitrev
