// Type record 'Y' (0x59), whose meaning is not known; it comes in runs after generic class
// instances. Layout: the common type header, pu n, n pu values, pu value2. Its text is
// Unknown; debug mode shows the raw values.
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class TypeYDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  DcuStringArray debugLines() const override;

  std::vector<std::uint64_t> values;
  std::uint64_t value2 = 0;
};

} // namespace unitrev
