// The fixture writer's debug table records (tags 0x91 to 0x94).
#include "support/unitwriter.hpp"

namespace unitrev::test {

// An empty table is still a record: the tag and a count of 0.
UnitWriter &UnitWriter::lineRanges(const std::vector<LineRangeRow> &items) {
  u8(0x91).packedUInt(items.size());
  for (const LineRangeRow &item : items)
    packedUInt(item.startLine).packedUInt(item.lineCount).packedUInt(item.fileIndex);
  return *this;
}

UnitWriter &UnitWriter::structScopes(const std::vector<StructScopeRow> &items) {
  u8(0x92).packedUInt(items.size());
  for (const StructScopeRow &item : items)
    packedUInt(item.type)
        .packedUInt(item.variable)
        .packedUInt(item.offset)
        .packedUInt(item.lineStart)
        .packedUInt(item.lineCount);
  return *this;
}

UnitWriter &UnitWriter::symbolInfos(std::uint64_t second, const std::vector<SymbolInfoRow> &items) {
  u8(0x93).packedUInt(items.size()).packedUInt(second);
  for (const SymbolInfoRow &item : items) {
    packedUInt(item.symbolIndex).packedUInt(item.member).packedUInt(item.lineNumbers.size());
    packedUInt(item.define);
    for (const std::uint64_t line : item.lineNumbers)
      packedUInt(line);
  }
  return *this;
}

UnitWriter &UnitWriter::localVariables(const std::vector<LocalVariableRow> &items) {
  u8(0x94).packedUInt(items.size());
  // Only the stack frame is signed: -4 is the single byte F8, where the unsigned form would need
  // nine bytes.
  for (const LocalVariableRow &item : items)
    packedUInt(item.symbolIndex).packedUInt(item.offset).packedInt(item.stackFrame);
  return *this;
}

} // namespace unitrev::test
