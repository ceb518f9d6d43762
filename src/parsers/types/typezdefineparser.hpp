// Type record 'Z' (0x5A), whose meaning is not known (no unit seen holds one). Layout: the
// common type header, pu value1, pu value2, pu n, n pu values, pu last. Its text is Unknown;
// debug mode shows the raw values.
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class TypeZDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  DcuStringArray debugLines() const override;

  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  std::vector<std::uint64_t> values;
  std::uint64_t last = 0;
};

} // namespace unitrev
