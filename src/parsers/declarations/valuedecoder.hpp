// Values of constants and typed constants as Pascal text: numbers, booleans, floating-point
// numbers, and quoted characters and strings converted to UTF-8. A value is read at an offset
// of its byte view; strings carry their header directly before that offset (code page u16,
// element size u16, reference count u32, length u32 for the long form; reference count u32,
// length u32 for the short form; length u32 alone for WideString).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "reader/dcuparser.hpp"

namespace unitrev {

class ValueDecoder {
public:
  explicit ValueDecoder(const DcuParser &unit) : unit_(unit) {}

  // By type index: enumerations and subranges here, every other type by its definition text.
  // Enumeration and integer-subrange values take the rest of bytes after offset as their width.
  std::string decode(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const;
  // By one of the basic type names; any other name fails with "Unknown type: ...".
  std::string decodeByName(std::string_view typeName, ByteView bytes, std::uint64_t offset) const;

private:
  // The signed value of 1, 2, 4 or 8 bytes that fills bytes from offset to the end.
  std::string ordinalText(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const;

  const DcuParser &unit_;
};

// The 10-byte x87 extended value (64-bit mantissa with explicit integer bit, 15-bit exponent,
// sign), computed from its fields, for platforms whose long double has another format.
// Invalid encodings (unnormals, pseudo-infinities) give NaN, as the x87 treats them.
long double extendedFromFields(std::span<const std::uint8_t, 10> bytes);

} // namespace unitrev
