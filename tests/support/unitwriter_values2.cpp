// Fixture records for constant values and the types they name: set types that start at a later
// byte of their element type's range, generic instance types.
#include "support/unitwriter.hpp"

namespace unitrev::test {

UnitWriter &UnitWriter::setTypeFrom(std::uint64_t elementType, std::uint8_t firstByte,
                                    std::uint64_t size) {
  // Set record 'J': the common type header (dataSize 0, size, 0, 0), the first-byte field,
  // pu element type.
  return u8(0x4A)
      .packedUInt(0)
      .packedUInt(size)
      .packedUInt(0)
      .packedUInt(0)
      .u8(firstByte)
      .packedUInt(elementType);
}

UnitWriter &UnitWriter::genericInstanceType(std::uint64_t generic,
                                            const std::vector<std::uint64_t> &arguments,
                                            std::uint64_t instance) {
  u8(0x5A).packedUInt(0).packedUInt(4).packedUInt(0).packedUInt(0).packedUInt(0);
  packedUInt(generic).packedUInt(arguments.size());
  for (const std::uint64_t argument : arguments)
    packedUInt(argument);
  return packedUInt(instance);
}

} // namespace unitrev::test
