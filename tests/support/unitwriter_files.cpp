// The fixture writer's linked-file records and top-level declarations of the files slice.
#include "support/unitwriter.hpp"

namespace unitrev::test {

// The stamp is a fixed 32-bit field, the number a packed one. objectFile writes the same layout
// under another tag.
UnitWriter &UnitWriter::resourceFile(std::string_view fileName, std::uint64_t number,
                                     std::uint32_t modifiedAt) {
  return u8(0x72).name(fileName).u32(modifiedAt).packedUInt(number);
}

UnitWriter &UnitWriter::objectFile(std::string_view fileName, std::uint64_t number,
                                   std::uint32_t modifiedAt) {
  return u8(0x71).name(fileName).u32(modifiedAt).packedUInt(number);
}

// Same layout as resourceFile and objectFile, but the stamp is a constant 0 that still takes its
// four bytes.
UnitWriter &UnitWriter::inlineSourceFile(std::string_view fileName, std::uint64_t number) {
  return u8(0x76).name(fileName).u32(0).packedUInt(number);
}

UnitWriter &UnitWriter::hppEmit(std::string_view text, std::uint64_t firstValue) {
  // The size counts bytes, not characters, so a two-byte UTF-8 letter adds 2.
  u8(0xA0).packedUInt(firstValue).packedUInt(text.size());
  // The parameter hides the member function of the same name, hence this->.
  return this->text(text);
}

UnitWriter &UnitWriter::classSymbol(const Decl &decl, std::uint64_t typeIndex,
                                    std::uint64_t value) {
  return u8(0x26).nameFlags(decl).packedUInt(typeIndex).packedUInt(value);
}

// The offset is packed as signed, unlike the value of classSymbol, so it may be negative.
// threadVar differs only in its tag.
UnitWriter &UnitWriter::resourceString(const Decl &decl, std::uint64_t typeIndex,
                                       std::int64_t offset) {
  return u8(0x33).nameFlags(decl).packedUInt(typeIndex).packedInt(offset);
}

UnitWriter &UnitWriter::threadVar(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset) {
  return u8(0x32).nameFlags(decl).packedUInt(typeIndex).packedInt(offset);
}

UnitWriter &UnitWriter::absoluteVariable(const Decl &decl, std::uint64_t typeIndex,
                                         std::int64_t value) {
  return u8(0x24).nameFlags(decl).packedUInt(typeIndex).packedInt(value);
}

// Lays out the constant's bytes by hand: a 32-bit count, the UTF-16 units, then a zero unit. The
// text "Hi" gives 02 00 00 00, 48 00 69 00, 00 00, which is 10 bytes.
UnitWriter &UnitWriter::resourceStringText(std::u16string_view text, std::uint64_t typeIndex) {
  std::vector<std::uint8_t> value;
  // Counts UTF-16 units without the closing zero; a surrogate pair counts as 2.
  const auto length = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i)
    value.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  // Low byte first, whatever the byte order of the host.
  for (const char16_t unit : text) {
    value.push_back(static_cast<std::uint8_t>(unit));
    value.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  value.push_back(0);
  value.push_back(0);
  return constantBytes({"."}, typeIndex, value, 2);
}

// No count goes before the values, so the caller must pass exactly those the node needs.
UnitWriter &UnitWriter::layoutNode(const std::vector<std::uint64_t> &values) {
  u8(0xA1);
  for (const std::uint64_t value : values)
    packedUInt(value);
  return *this;
}

// The list carries no count: 0x63 ends it, so an empty one is just A6 63.
UnitWriter &UnitWriter::genericParameters(std::initializer_list<GenericParameter> parameters) {
  u8(0xA6);
  for (const GenericParameter &parameter : parameters)
    u8(0x2A)
        .name(parameter.name)
        .packedUInt(0)
        .packedUInt(0)
        .packedUInt(0)
        .packedUInt(parameter.typeIndex);
  return u8(0x63);
}

UnitWriter &UnitWriter::typeParameter(std::uint64_t parameterSymbol,
                                      const std::vector<std::uint64_t> &constraintTypes,
                                      std::uint64_t flags) {
  u8(0x59).packedUInt(0).packedUInt(4).packedUInt(parameterSymbol).packedUInt(0);
  // The count goes first, so without constraints a 0 is followed directly by the flags.
  packedUInt(constraintTypes.size());
  for (const std::uint64_t type : constraintTypes)
    packedUInt(type);
  return packedUInt(flags);
}

UnitWriter &UnitWriter::genericContext(std::uint64_t parameterSymbol) {
  return u8(0xA5).u8(0xA8).packedUInt(parameterSymbol);
}

UnitWriter &UnitWriter::packageExport(std::string_view exportName, std::uint64_t symbolIndex,
                                      std::uint64_t value) {
  return u8(0x69).name(exportName).packedUInt(symbolIndex).packedUInt(value);
}

} // namespace unitrev::test
