/*
 * Writes class members and interface entries from values the test chooses, as plain runs of packed
 * integers.
 */
#include "support/unitwriter.hpp"

namespace unitrev::test {

// The third flag word is fixed at 0, and no hash follows even when flag1 has 0x40.
UnitWriter &UnitWriter::memberWith(std::uint8_t tag, std::string_view memberName,
                                   std::uint64_t flag1, std::uint64_t flag2,
                                   const std::vector<std::uint64_t> &values) {
  u8(tag).name(memberName).packedUInt(flag1).packedUInt(flag2).packedUInt(0);
  for (const std::uint64_t value : values)
    packedUInt(value);
  return *this;
}

UnitWriter &UnitWriter::interfaceEntry(std::uint64_t interfaceType, std::uint64_t tableOffset) {
  // The -1 must go through packedInt to become the single byte FE.
  return packedUInt(interfaceType)
      .packedUInt(0)
      .packedInt(-1)
      .packedUInt(0)
      .packedUInt(tableOffset)
      .packedUInt(0);
}

} // namespace unitrev::test
