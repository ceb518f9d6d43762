// The fixture writer's numbering record, additional-information record and value pairs.
#include "support/unitwriter.hpp"

namespace unitrev::test {

UnitWriter &UnitWriter::numbering(std::int64_t value) { return u8(0x9E).packedInt(value); }

UnitWriter &UnitWriter::memberInfo(std::uint64_t symbol, std::uint64_t ownerType) {
  return u8(0x9C).u8(0x01).packedUInt(symbol).packedUIntForm(0x800000, 4).packedUInt(ownerType)
      .u8(0xFF);
}

UnitWriter &UnitWriter::valuePair(std::uint8_t tag, std::uint64_t first, std::uint64_t second) {
  return u8(tag).packedUInt(first).packedUInt(second);
}

} // namespace unitrev::test
