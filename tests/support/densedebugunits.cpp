#include "support/densedebugunits.hpp"

#include <algorithm>

#include "support/unitwriter.hpp"

namespace unitrev::test {
namespace {

// The flags record is symbol 1, the main source file "U.pas" number 0.
UnitWriter unitStart() {
  UnitWriter writer;
  writer.header().dcuFlags().sourceFile("U.pas");
  return writer;
}

// The items of itemSize bytes that fit in the unit up to fileSize, after the table's tag, its
// count (up to five bytes) and one more value (the symbol infos') and before the end of unit.
std::size_t itemsFitting(const UnitWriter &writer, std::size_t fileSize, std::size_t itemSize) {
  constexpr std::size_t kFrame = 1 + 5 + 1 + 1;
  return (fileSize - std::min(fileSize, writer.size() + kFrame)) / itemSize;
}

template <class Row> using TableWrite = UnitWriter &(UnitWriter::*)(const std::vector<Row> &);

// A unit of one table of the same item, of itemSize bytes, as many as fit.
template <class Row>
std::vector<std::uint8_t> denseTable(std::size_t fileSize, TableWrite<Row> table, const Row &item,
                                     std::size_t itemSize) {
  UnitWriter writer = unitStart();
  (writer.*table)(std::vector<Row>(itemsFitting(writer, fileSize, itemSize), item)).endOfUnit();
  return writer.file();
}

// Records written by record(writer) up to fileSize bytes.
template <class Record> void writeUpTo(UnitWriter &writer, std::size_t fileSize, Record record) {
  while (writer.size() + 1 < fileSize)
    record(writer);
}

template <class Record>
std::vector<std::uint8_t> denseRecords(std::size_t fileSize, Record record) {
  UnitWriter writer = unitStart();
  writeUpTo(writer, fileSize, record);
  writer.endOfUnit();
  return writer.file();
}

} // namespace

std::vector<std::uint8_t> denseCodeLines(std::size_t fileSize) {
  return denseTable<UnitWriter::CodeLineRow>(fileSize, &UnitWriter::codeLines, {1, 2}, 2);
}

std::vector<std::uint8_t> denseLineRanges(std::size_t fileSize) {
  return denseTable<UnitWriter::LineRangeRow>(fileSize, &UnitWriter::lineRanges, {1, 1, 0}, 3);
}

std::vector<std::uint8_t> denseStructScopes(std::size_t fileSize) {
  return denseTable<UnitWriter::StructScopeRow>(fileSize, &UnitWriter::structScopes,
                                                {1, 2, 3, 4, 5}, 5);
}

std::vector<std::uint8_t> denseSymbolInfos(std::size_t fileSize) {
  UnitWriter writer = unitStart();
  const std::size_t count = itemsFitting(writer, fileSize, 5);
  // Written item by item: a list of rows, each with a list of its own, would leave the test's
  // heap, which the child's peak counts, larger than the unit.
  writer.u8(0x93).packedUInt(count).packedUInt(0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t symbol = i == 0 ? 1 : 2; // the unit's own item: its line is the heading's
    writer.packedUInt(symbol).packedUInt(0).packedUInt(1).packedUInt(0).packedUInt(1);
  }
  writer.endOfUnit();
  return writer.file();
}

std::vector<std::uint8_t> denseLocalVariables(std::size_t fileSize) {
  return denseTable<UnitWriter::LocalVariableRow>(fileSize, &UnitWriter::localVariables, {1, 0, 0},
                                                  3);
}

std::vector<std::uint8_t> denseSourceFiles(std::size_t fileSize) {
  return denseRecords(fileSize, [](UnitWriter &writer) { writer.sourceFile("", 1); });
}

std::vector<std::uint8_t> denseInlineSourceFiles(std::size_t fileSize) {
  return denseRecords(fileSize, [](UnitWriter &writer) { writer.inlineSourceFile("", 1); });
}

std::vector<std::uint8_t> denseSourceFilesAndLineRanges(std::size_t fileSize) {
  UnitWriter writer = unitStart();
  writeUpTo(writer, fileSize / 2, [](UnitWriter &unit) { unit.sourceFile("", 1); });
  const std::size_t count = itemsFitting(writer, fileSize, 3);
  writer.lineRanges(std::vector<UnitWriter::LineRangeRow>(count, {1, 1, 3})).endOfUnit();
  return writer.file();
}

} // namespace unitrev::test
