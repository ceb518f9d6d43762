/*
 * Writes type definition records, each a shared header followed by the fields of its kind, and the
 * declarations that give a type index a name. Every method returns the writer, so calls chain, and
 * the order of the calls is the order of the bytes.
 */
#include "support/unitwriter.hpp"

namespace unitrev::test {
namespace {

// The common header of every type definition record, after its tag.
UnitWriter &typeHeader(UnitWriter &writer, std::uint8_t tag, std::uint64_t dataSize,
                       std::uint64_t size) {
  return writer.u8(tag).packedUInt(dataSize).packedUInt(size).packedUInt(0).packedUInt(0);
}

} // namespace

UnitWriter &UnitWriter::voidType() { return typeHeader(*this, 0x40, 0, 0).packedUInt(0); }

UnitWriter &UnitWriter::enumType(std::uint64_t baseType, std::int64_t low, std::int64_t high,
                                 std::uint64_t dataSize, std::uint64_t size) {
  return typeHeader(*this, 0x43, dataSize, size)
      .packedUInt(0)
      .packedUInt(0)
      .packedUInt(baseType)
      .packedInt(low)
      .packedInt(high)
      .packedUInt(0);
}

// Takes size before dataSize, the reverse of enumType and of the header; both are plain integers,
// so a swap still compiles. Arguments 0, 255, 1, 0 after the tag write 0, 1, 0, 0 as header, then
// 0, 0, 255, 0.
UnitWriter &UnitWriter::range(std::uint8_t tag, std::int64_t low, std::int64_t high,
                              std::uint64_t size, std::uint64_t dataSize) {
  return typeHeader(*this, tag, dataSize, size)
      .packedUInt(0)
      .packedInt(low)
      .packedInt(high)
      .packedUInt(0);
}

// The zero byte is the first-byte field that setTypeFrom lets the caller choose.
UnitWriter &UnitWriter::setType(std::uint64_t elementType, std::uint64_t size) {
  return typeHeader(*this, 0x4A, 0, size).u8(0).packedUInt(elementType);
}

UnitWriter &UnitWriter::arrayType(std::uint64_t indexType, std::uint64_t elementType,
                                  std::uint8_t flags, std::uint64_t size) {
  return typeHeader(*this, 0x4C, 0, size).u8(flags).packedUInt(indexType).packedUInt(elementType);
}

// Follows the field order of arrayType with zeros for flags, index and element type, then adds one
// more number.
UnitWriter &UnitWriter::shortString(std::uint64_t size, std::uint64_t extra1) {
  return typeHeader(*this, 0x4B, 0, size).u8(0).packedUInt(0).packedUInt(0).packedUInt(extra1);
}

UnitWriter &UnitWriter::typeDeclaration(std::string_view name, std::uint64_t flag1,
                                        std::uint64_t typeIndex, bool withK, std::uint32_t hash) {
  u8(0x2A).nameFlags(name, flag1, 0, 0, hash).packedUInt(typeIndex);
  // Both arms are references to this writer, so nothing is copied, and the byte is added only when
  // withK is set.
  return withK ? u8(0x6B) : *this;
}

} // namespace unitrev::test
