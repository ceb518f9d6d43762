// Upper-case hexadecimal digits written into character buffers without a format call: the
// listing and the debug tables write millions of them.
#pragma once

#include <cstdint>

namespace unitrev {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes the digits of value, at least minDigits of them and at most 16, so that they end
// just before end; returns where they begin.
inline char *writeHexBefore(char *end, std::uint64_t value, int minDigits) {
  int written = 0;
  do {
    *--end = kHexDigits[value & 0x0F];
    value >>= 4;
    ++written;
  } while (value != 0 || written < minDigits);
  return end;
}

} // namespace unitrev
