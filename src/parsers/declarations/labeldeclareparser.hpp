// Labels of a routine (sub-tag 0x2B '+' inside a routine record): a name, then three packed
// unsigned values. Unlike the name-and-flags header no hash follows, whatever the first value
// holds.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

class LabelDeclareParser : public NameParser {
public:
  void parse(DcuParser &reader) override;
  // The name for the routine's `label` line; a hidden name only as a comment in debug mode.
  DcuStringArray text() const override;
  bool isLabel() const final { return true; }

  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  std::uint64_t value3 = 0;
};

} // namespace unitrev
