/*
 * Writes interface, record and dispatch property records whose varying fields come from the
 * caller, where interfaceType and recordType fix them.
 */
#include "support/unitwriter.hpp"

namespace unitrev::test {

// With parent 1, 4 methods and flags 9 this gives the bytes of interfaceType.
UnitWriter &UnitWriter::interfaceTypeWith(const InterfaceHead &head) {
  u8(0x54).packedUInt(head.dataSize).packedUInt(4).packedUInt(0).packedUInt(0);
  packedUInt(0).packedUInt(head.parentType).packedUInt(head.methodCount).bytes(head.guid);
  return packedUInt(head.flags).packedUInt(4041).packedUInt(0);
}

// Unlike recordType, it writes 0 for the data size and for the word after the layout flags.
UnitWriter &UnitWriter::recordTypeWith(std::uint64_t size, std::uint8_t alignment,
                                       std::uint8_t layoutFlags) {
  u8(0x4D).packedUInt(0).packedUInt(size).packedUInt(0).packedUInt(0);
  packedUInt(0).u8(alignment).u8(layoutFlags);
  return packedUInt(0).packedUInt(4041).packedUInt(0).packedUInt(0);
}

UnitWriter &UnitWriter::dispatchPropertyMember(std::string_view memberName, std::uint64_t typeIndex,
                                               std::uint64_t access, std::uint32_t dispId) {
  // The dispatch id keeps form 5 even when a shorter one would hold it.
  u8(0x31).name(memberName).packedUInt(0).packedUInt(13).packedUInt(0);
  return packedUInt(typeIndex).packedUInt(access).packedUIntForm(dispId, 5);
}

} // namespace unitrev::test
