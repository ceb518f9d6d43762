// Optional marker bytes after a record body (the 'j' trailer, the 0x9F import extension, the
// 'c' runs of symbol records): a marker is present only when the next byte is it. The end of
// the unit data means that no marker follows; it is not a truncated record.
#pragma once

#include <cstdint>

#include "reader/dcuparser.hpp"

namespace unitrev {

// Consumes the next byte when it is marker; true when it did.
inline bool takeOptionalByte(DcuParser &reader, std::uint8_t marker) {
  if (reader.atEnd() || reader.peekUInt8() != marker)
    return false;
  reader.readUInt8();
  return true;
}

} // namespace unitrev
