/*
 * Writes type and intrinsic records with a free tail of packed values, and references to a
 * member's symbol.
 */
#include "support/unitwriter.hpp"

namespace unitrev::test {

// Shares the type header of the other writers with data size 0. The tail has no count, so its
// length must suit the tag.
UnitWriter &UnitWriter::valuesType(std::uint8_t tag, std::uint64_t size,
                                   const std::vector<std::uint64_t> &values) {
  u8(tag).packedUInt(0).packedUInt(size).packedUInt(0).packedUInt(0);
  for (const std::uint64_t value : values)
    packedUInt(value);
  return *this;
}

UnitWriter &UnitWriter::intrinsic(std::string_view intrinsicName, std::uint64_t flag1,
                                  const std::vector<std::uint64_t> &values) {
  u8(0x29).name(intrinsicName).packedUInt(flag1).packedUInt(0).packedUInt(0);
  for (const std::uint64_t value : values)
    packedUInt(value);
  return *this;
}

UnitWriter &UnitWriter::memberReference(std::uint64_t symbol) {
  return u8(0xA3).packedUInt(symbol);
}

} // namespace unitrev::test
