#include "support/craftedunits.hpp"

#include <algorithm>

#include "support/unitwriter.hpp"

namespace unitrev::test {
namespace {

// The flags record is symbol 1, System 2, its import Integer 3 (type 1); the unit is "U".
UnitWriter unitStart() {
  UnitWriter writer;
  writer.header().dcuFlags().sourceFile("U.pas").uses(0x64, {"System"}, {{'f', "Integer"}});
  return writer;
}

// The unit ended, as the compiler writes the file.
std::vector<std::uint8_t> finished(UnitWriter &writer) {
  writer.endOfUnit();
  return writer.file();
}

// Numbering records that jump ahead, each by less than the file's length, each followed by
// one symbol record: numbers that grow with the square of the file's size.
std::vector<std::uint8_t> numberingJumps(std::size_t fileSize, std::uint64_t step) {
  UnitWriter writer = unitStart();
  for (std::uint64_t number = step; writer.size() < fileSize; number += step)
    writer.numbering(static_cast<std::int64_t>(number)).symbol({"S"}, 0);
  writer.numbering(-1);
  return finished(writer);
}

// Pointer types, each to the next one, under one declaration: a definition text nested as
// deep as there are types.
std::vector<std::uint8_t> pointerChain(std::uint64_t length) {
  UnitWriter writer = unitStart();
  for (std::uint64_t type = 2; type <= length + 1; ++type)
    writer.pointerType(type + 1);
  writer.typeDeclaration("P", 0x40, 2);
  return finished(writer);
}

// A fixups record whose count names 2^60 items, followed by a few.
std::vector<std::uint8_t> hugeCount() {
  UnitWriter writer = unitStart();
  writer.u8(0x6D).packedUInt(std::uint64_t{1} << 60);
  for (int i = 0; i < 1000; ++i)
    writer.packedUInt(1).u8(1).packedUInt(2);
  return finished(writer);
}

// A code block whose size names 2^40 bytes.
std::vector<std::uint8_t> hugeCodeBlock() {
  UnitWriter writer = unitStart();
  writer.u8(0x6C).packedUIntForm(std::uint64_t{1} << 40, 9).bytes(std::vector<std::uint8_t>(64));
  return finished(writer);
}

// A fixups record of three-byte items, each one byte after the one before, of the given kind.
std::vector<std::uint8_t> denseFixupItems(std::size_t fileSize, std::uint8_t kind) {
  UnitWriter writer = unitStart();
  const std::size_t count = (fileSize - std::min(fileSize, writer.size())) / 3;
  writer.u8(0x6D).packedUInt(count);
  for (std::size_t i = 0; i < count; ++i)
    writer.packedUInt(1).u8(kind).packedUInt(3);
  return finished(writer);
}

} // namespace

std::vector<ExampleUnit> craftedUnits() {
  return {
      {"numbering-jumps-43k.dcu", numberingJumps(43 * 1024, 40000)},
      {"numbering-jumps-70k.dcu", numberingJumps(70 * 1024, 65000)},
      {"numbering-far.dcu", numberingJumps(16 * 1024, std::uint64_t{1} << 40)},
      {"tiny-symbols.dcu", denseSymbols(256 * 1024)},
      {"pointer-chain.dcu", pointerChain(5000)},
      {"huge-count.dcu", hugeCount()},
      {"huge-code-block.dcu", hugeCodeBlock()},
  };
}

std::vector<std::uint8_t> denseSymbols(std::size_t fileSize) {
  UnitWriter writer = unitStart();
  while (writer.size() < fileSize)
    writer.symbol({"S"}, 0);
  return finished(writer);
}

std::vector<std::uint8_t> denseNumbering(std::size_t fileSize) {
  UnitWriter writer = unitStart();
  while (writer.size() < fileSize)
    writer.numbering(1);
  return finished(writer);
}

std::vector<std::uint8_t> denseFixups(std::size_t fileSize) { return denseFixupItems(fileSize, 5); }

std::vector<std::uint8_t> denseStartMarks(std::size_t fileSize) {
  return denseFixupItems(fileSize, 0);
}

std::vector<std::uint8_t> unitWithCode(std::string_view source, std::vector<std::uint8_t> code) {
  UnitWriter writer;
  writer.header().sourceFile(source).uses(0x64, {"System"}, {{'f', "Integer"}}).voidType();
  writer.routine({"Run"}, {.codeSize = code.size(), .resultType = 2}).routineEnd();
  writer.codeBlock(code).endOfUnit();
  return writer.file();
}

std::vector<std::uint8_t> unitWithCode(std::size_t codeSize) {
  return unitWithCode("x.pas", std::vector<std::uint8_t>(codeSize, 0x90));
}

} // namespace unitrev::test
