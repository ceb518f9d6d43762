/*
 * Writes type records for booleans, pointers, arrays, floats, classes, records, interfaces and
 * procedures, and the member records for fields, methods and properties. Type records start with
 * one shared header, member records with another, and each method then adds the fields of its
 * kind. Types refer to each other by index only; nothing here checks that an index exists, so the
 * caller has to number the records to match.
 */
#include "support/unitwriter.hpp"

namespace unitrev::test {
namespace {

// Takes the data size before the size, while several callers below take them the other way round.
UnitWriter &typeHeader6(UnitWriter &writer, std::uint8_t tag, std::uint64_t dataSize,
                        std::uint64_t size) {
  return writer.u8(tag).packedUInt(dataSize).packedUInt(size).packedUInt(0).packedUInt(0);
}

// The member header: name and three packed flag words, never a hash.
UnitWriter &memberHeader(UnitWriter &writer, std::uint8_t tag, std::string_view name,
                         std::uint64_t flag1, std::uint64_t flag2) {
  return writer.u8(tag).name(name).packedUInt(flag1).packedUInt(flag2).packedUInt(0);
}

} // namespace

// Has the field order of range, with the type's own index before the bounds 0 and 1, and 255 at
// the end.
UnitWriter &UnitWriter::booleanType(std::uint64_t selfIndex) {
  return typeHeader6(*this, 0x41, 0, 1)
      .packedUInt(selfIndex)
      .packedInt(0)
      .packedInt(1)
      .packedUInt(255);
}

// The size is fixed at 4, as for the dynamic array, class and interface types below, so these are
// records of a 32-bit target.
UnitWriter &UnitWriter::pointerType(std::uint64_t baseType, std::uint64_t dataSize) {
  return typeHeader6(*this, 0x45, dataSize, 4).packedUInt(baseType).packedUInt(0);
}

UnitWriter &UnitWriter::dynamicArrayType(std::uint64_t arrayType, std::uint64_t dataSize) {
  return typeHeader6(*this, 0x58, dataSize, 4).packedUInt(arrayType).packedUInt(0);
}

UnitWriter &UnitWriter::floatType(std::uint64_t size, std::uint8_t kind) {
  return typeHeader6(*this, 0x49, 0, size).u8(kind);
}

// A class takes two records: this one points by type index to the one classBody writes, which
// holds the parent, instance size and interface count.
UnitWriter &UnitWriter::classType(std::uint64_t bodyType, std::uint64_t vmtLength,
                                  std::uint64_t dataSize) {
  return typeHeader6(*this, 0x47, dataSize, 4).packedUInt(bodyType).packedUInt(vmtLength);
}

UnitWriter &UnitWriter::classBody(const ClassBody &body) {
  typeHeader6(*this, 0x46, body.dataSize, 4).packedUInt(0).packedUInt(25).u8(body.alignment);
  return packedUInt(body.parentType)
      .packedUInt(0)
      .packedUInt(body.instanceSize)
      .packedUInt(body.vmtSymbol)
      .packedUInt(2)
      .packedUInt(127)
      .packedUInt(0)
      .packedUInt(6)
      .packedUInt(4041)
      .packedUInt(body.interfaceCount);
}

UnitWriter &UnitWriter::recordType(std::uint64_t size, std::uint64_t dataSize) {
  return typeHeader6(*this, 0x4D, dataSize, size)
      .packedUInt(0)
      .u8(2)
      .u8(0x83)
      .packedUInt(16)
      .packedUInt(4041)
      .packedUInt(0)
      .packedUInt(0);
}

UnitWriter &UnitWriter::interfaceType(const std::vector<std::uint8_t> &guid,
                                      std::uint64_t dataSize) {
  typeHeader6(*this, 0x54, dataSize, 4).packedUInt(0).packedUInt(1).packedUInt(4);
  // The GUID goes out raw and without a length, so the vector must hold exactly 16 bytes or the
  // numbers after it shift.
  return bytes(guid).packedUInt(9).packedUInt(4041).packedUInt(0);
}

UnitWriter &UnitWriter::procedureType(std::uint64_t size, std::uint64_t resultType,
                                      std::uint8_t convention, bool marker) {
  typeHeader6(*this, 0x48, 0, size).packedUInt(16).packedUInt(resultType);
  // Convention 0 leaves the byte out instead of writing a zero, so the record is one byte shorter.
  // The marker byte is optional in the same way and comes last.
  if (convention != 0)
    u8(convention);
  return marker ? u8(0x6A) : *this;
}

UnitWriter &UnitWriter::fieldMember(std::string_view memberName, std::uint64_t flag2,
                                    std::uint64_t typeIndex, std::int64_t offset) {
  return memberHeader(*this, 0x2C, memberName, 0, flag2).packedUInt(typeIndex).packedInt(offset);
}

// Fixes the second flag word at 1; methodMemberWith leaves it open.
UnitWriter &UnitWriter::methodMember(std::uint8_t tag, std::string_view memberName,
                                     std::uint64_t flag1, std::int64_t slot, std::uint64_t routine,
                                     std::uint64_t flags, const std::vector<std::uint8_t> &extra) {
  memberHeader(*this, tag, memberName, flag1, 1).packedInt(slot).packedUInt(routine);
  return packedUInt(flags).bytes(extra);
}

// The values follow the header without a count, so the caller supplies the whole rest of the
// record in order.
UnitWriter &UnitWriter::propertyMember(std::string_view memberName,
                                       const std::vector<std::uint64_t> &values) {
  memberHeader(*this, 0x31, memberName, 0, 5);
  for (const std::uint64_t value : values)
    packedUInt(value);
  return *this;
}

} // namespace unitrev::test
