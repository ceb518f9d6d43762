// The fixture writer's additional-information item holding the body of an inline routine.
#include "support/unitwriter.hpp"

namespace unitrev::test {

UnitWriter &UnitWriter::inlineRoutineInfo(std::uint64_t symbol, const InlineRoutine &body) {
  u8(0x9C).u8(0x01).packedUInt(symbol);
  // The two words differ by 0x800000, the bit that memberInfo also writes before an owner type.
  // Word and owner must be present or absent together.
  if (body.hasOwner)
    packedUInt(0x8C0000).packedUInt(body.ownerType);
  else
    packedUInt(0xC0000);
  packedUInt(0).packedUInt(7).packedUInt(body.nodes.size()).bytes(body.nodes);
  for (const std::uint64_t value : {3, 2, 4, 3, 1, 1})
    packedUInt(value);
  packedUInt(body.symbols.size()).packedUInt(1180).packedUInt(2);
  packedUInt(body.lineValues.size());
  for (const std::uint32_t value : body.lineValues)
    u32(value);
  // entryExtras may be shorter than symbols: an entry without extras gets the count 0. Extras past
  // the last symbol are not written.
  for (std::size_t i = 0; i < body.symbols.size(); ++i) {
    const std::vector<std::uint64_t> none;
    const auto &extras = i < body.entryExtras.size() ? body.entryExtras[i] : none;
    packedUInt(body.symbols[i]).bytes({0, 0, 0}).packedUInt(extras.size()).packedUInt(0);
    for (const std::uint64_t value : extras)
      packedUInt(value);
  }
  // Only the number of items is written, not the length of each one.
  packedUInt(body.references.size());
  for (const std::vector<std::uint64_t> &item : body.references)
    for (const std::uint64_t value : item)
      packedUInt(value);
  return packedUInt(0).packedUIntForm(0xB3ECDE51, 5).u8(0xFF);
}

} // namespace unitrev::test
