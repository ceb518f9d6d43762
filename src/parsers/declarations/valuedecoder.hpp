// Values of constants and typed constants as Pascal text: numbers, booleans, floating-point
// numbers, and quoted characters and strings converted to UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/dcuparser.hpp"

namespace unitrev {

class ValueDecoder {
public:
  explicit ValueDecoder(const DcuParser &unit) : unit_(unit) {}

  // By type index: enumerations and subranges here, every other type by its definition text.
  std::string decode(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const;
  // By one of the basic type names; any other name fails with "Unknown type: ...".
  std::string decodeByName(std::string_view typeName, ByteView bytes, std::uint64_t offset) const;

private:
  const DcuParser &unit_;
};

} // namespace unitrev
