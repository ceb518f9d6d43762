// The fixture writer's routine sub-records (0x22, 0x23, 0x24, 0x2B), the linked-code routine
// "..", the DLL records 'h' and 'o' with their imports, and the 'n' import of uses records.
#include "support/unitwriter.hpp"

namespace unitrev::test {
namespace {

// Shared by the three writers below, which differ only in their tag. The offset is packed as
// signed, so stack offsets below zero work.
UnitWriter &variableLayout(UnitWriter &writer, std::uint8_t tag, const UnitWriter::Decl &decl,
                           std::uint64_t typeIndex, std::int64_t offset) {
  return writer.u8(tag).nameFlags(decl).packedUInt(typeIndex).packedInt(offset);
}

} // namespace

UnitWriter &UnitWriter::varParam(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset) {
  return variableLayout(*this, 0x22, decl, typeIndex, offset);
}

UnitWriter &UnitWriter::result(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset) {
  return variableLayout(*this, 0x23, decl, typeIndex, offset);
}

// Gives the same bytes as absoluteVariable for equal arguments; only the place of the record in
// the unit tells the two apart.
UnitWriter &UnitWriter::localAbsolute(const Decl &decl, std::uint64_t typeIndex,
                                      std::int64_t value) {
  return variableLayout(*this, 0x24, decl, typeIndex, value);
}

UnitWriter &UnitWriter::label(std::string_view labelName, std::uint64_t value1,
                              std::uint64_t value2, std::uint64_t value3) {
  return u8(0x2B).name(labelName).packedUInt(value1).packedUInt(value2).packedUInt(value3);
}

UnitWriter &UnitWriter::linkedCode(std::uint64_t codeSize, std::uint64_t value1,
                                   std::uint64_t value3) {
  u8(0x28).nameFlags("..", 0);
  // The code size is the first parameter but the second number of the record, between the two
  // plain values.
  return packedUInt(value1).packedUInt(codeSize).packedUInt(value3);
}

// The delayed flag switches the tag of the record and of each import together. The imports carry
// no count: 0x63 closes the list, also when it is empty.
UnitWriter &UnitWriter::dll(std::string_view dllName, std::initializer_list<DllImport> imports,
                            bool delayed) {
  u8(delayed ? 0x6F : 0x68).name(dllName);
  for (int i = 0; i < 6; ++i)
    packedUInt(0);
  for (const DllImport &item : imports) {
    u8(delayed ? 0xB0 : 0x67).name(item.name).u32(item.stamp);
    // A delayed import has its extra value in every case, packed and without a tag. A normal one
    // has it only when extended, as 0x9F and 32 fixed bits, so extraValue is ignored otherwise.
    if (delayed)
      packedUInt(item.extraValue);
    else if (item.extended)
      u8(0x9F).u32(item.extraValue);
  }
  return u8(0x63);
}

UnitWriter &UnitWriter::namedTypeImport(std::string_view importName, std::uint64_t value,
                                        std::uint32_t stamp) {
  return u8(0x6E).name(importName).packedUInt(value).u32(stamp);
}

} // namespace unitrev::test
