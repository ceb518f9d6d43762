// The fixture writer's routine, fixup and code-line records (tags 0x28, 0x6D and 0x90).
#include "support/unitwriter.hpp"

namespace unitrev::test {

// A convention of 0 leaves the byte out instead of writing a zero, so the next record follows
// value6 directly.
UnitWriter &UnitWriter::routine(const Decl &decl, const Routine &values) {
  u8(0x28).nameFlags(decl);
  packedUInt(values.value1).packedUInt(values.codeSize).packedUInt(values.value3);
  packedUInt(values.value4).packedUInt(values.resultType).packedUInt(values.value6);
  if (values.convention != 0)
    u8(values.convention);
  return *this;
}

UnitWriter &UnitWriter::fixups(const std::vector<FixupRow> &items) {
  u8(0x6D).packedUInt(items.size());
  // Starting from 0 makes the first distance the offset itself: offsets 16 and 20 are written as
  // 16 and 4. A step back from 10 to 4 wraps to 2^64 - 6 and takes the 9-byte form.
  std::uint64_t previous = 0;
  for (const FixupRow &item : items) {
    packedUInt(item.codeOffset - previous).u8(item.flag).packedUInt(item.symbolIndex);
    previous = item.codeOffset;
  }
  return *this;
}

UnitWriter &UnitWriter::codeLines(const std::vector<CodeLineRow> &items) {
  u8(0x90).packedUInt(items.size());
  for (const CodeLineRow &item : items)
    packedUInt(item.lineNo).packedUInt(item.codeOffset);
  return *this;
}

} // namespace unitrev::test
