// The fixture writer's declaration records: flags, uses with imports, symbols, constants,
// the variable layout under its tags, and additional records.
#include <stdexcept>

#include "support/unitwriter.hpp"

namespace unitrev::test {
namespace {

constexpr std::uint8_t kVariable = 0x20;
constexpr std::uint8_t kParam = 0x21;
constexpr std::uint8_t kTypedConstant = 0x27;
constexpr std::uint8_t kSpecialVariable = 0x37;

// Callers check before they write the tag, so a wrong count throws with the buffer unchanged.
void requireCount(const std::vector<std::uint64_t> &values, std::size_t count) {
  if (values.size() != count)
    throw std::invalid_argument("wrong number of packed values for the record");
}

// One place for the layout that the variable-like records share, so they differ only in their tag.
// The offset is signed, and the trailer is left to the caller.
UnitWriter &variableLayout(UnitWriter &writer, std::uint8_t tag, const UnitWriter::Decl &decl,
                           std::uint64_t typeIndex, std::int64_t offset) {
  return writer.u8(tag).nameFlags(decl).packedUInt(typeIndex).packedInt(offset);
}

} // namespace

// Passes the hash on in any case; the overload it calls drops it when flag1 lacks 0x40.
UnitWriter &UnitWriter::nameFlags(const Decl &decl) {
  return nameFlags(decl.name, decl.flag1, decl.flag2, decl.flag3, decl.hash);
}

UnitWriter &UnitWriter::dcuFlags(std::string_view flagsName,
                                 const std::vector<std::uint64_t> &values) {
  requireCount(values, 6);
  u8(0x02).name(flagsName);
  for (const std::uint64_t value : values)
    packedUInt(value);
  return *this;
}

// The end byte is a parameter, so a test can close the list with another byte than the usual 0x63.
// Without imports it follows the header directly.
UnitWriter &UnitWriter::uses(std::uint8_t tag, const Decl &unit,
                             std::initializer_list<Import> imports, std::uint8_t end) {
  u8(tag).nameFlags(unit);
  for (const Import &item : imports)
    importItem(item);
  return u8(end);
}

// Unlike a declaration, an import has no flag words: the stamp follows the name at once.
// extraValue is ignored unless extended is set.
UnitWriter &UnitWriter::importItem(const Import &item) {
  u8(item.subTag).name(item.name).u32(item.stamp);
  if (item.extended)
    u8(0x9F).u32(item.extraValue);
  return *this;
}

UnitWriter &UnitWriter::symbol(const Decl &decl, std::uint64_t value) {
  return u8(0x35).nameFlags(decl).packedUInt(value);
}

UnitWriter &UnitWriter::constant(const Decl &decl, std::uint64_t typeIndex, std::int64_t value,
                                 std::uint64_t unknown) {
  // The 0 before the value is the byte count n, in the place where constantBytes writes the size;
  // it announces a packed value instead of raw bytes.
  return u8(0x25).nameFlags(decl).packedUInt(typeIndex).packedUInt(unknown).packedUInt(0).packedInt(
      value);
}

// The value should hold at least one byte, because n = 0 is the mark of the packed form that
// constant() writes.
UnitWriter &UnitWriter::constantBytes(const Decl &decl, std::uint64_t typeIndex,
                                      const std::vector<std::uint8_t> &value,
                                      std::uint64_t unknown) {
  u8(0x25).nameFlags(decl).packedUInt(typeIndex).packedUInt(unknown).packedUInt(value.size());
  return bytes(value);
}

UnitWriter &UnitWriter::variable(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset) {
  return variableLayout(*this, kVariable, decl, typeIndex, offset);
}

UnitWriter &UnitWriter::typedConstant(const Decl &decl, std::uint64_t typeIndex,
                                      std::int64_t offset) {
  return variableLayout(*this, kTypedConstant, decl, typeIndex, offset);
}

UnitWriter &UnitWriter::specialVariable(const Decl &decl, std::uint64_t typeIndex,
                                        std::int64_t offset) {
  return variableLayout(*this, kSpecialVariable, decl, typeIndex, offset);
}

UnitWriter &UnitWriter::param(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset) {
  return variableLayout(*this, kParam, decl, typeIndex, offset);
}

// Shares the tag 0x20 with variable(), so the bytes are identical; only the place inside a routine
// record makes it a local.
UnitWriter &UnitWriter::local(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset) {
  return variable(decl, typeIndex, offset);
}

// The record carries no count of its own, so the number of values is fixed at seven and checked
// first.
UnitWriter &UnitWriter::additional(const std::vector<std::uint64_t> &values) {
  requireCount(values, 7);
  u8(0x36);
  for (const std::uint64_t value : values)
    packedUInt(value);
  return *this;
}

} // namespace unitrev::test
