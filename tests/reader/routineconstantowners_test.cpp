#include "reader/routineconstantowners.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "reader/dcuparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

constexpr std::uint64_t kInteger = 1;
constexpr std::uint64_t kStartFlag = 0;
constexpr std::uint8_t kAddressFlag = 4;
// flag1 of typed constants declared in routines (0x02: writable), and at unit level.
constexpr std::uint64_t kInRoutine = 0x21;
constexpr std::uint64_t kWritableInRoutine = 0x23;
constexpr std::uint64_t kUnitLevel = 0x31;

template <class T> const T &recordNamed(DcuParser &unit, std::string_view name) {
  for (const BaseParser *declaration : unit.declarations)
    if (const auto *record = dynamic_cast<const T *>(declaration);
        record != nullptr && record->name == name)
      return *record;
  throw std::invalid_argument("no declaration of that name");
}

// `mov eax, [address]` for each constant named, then `ret`.
std::vector<std::uint8_t> loads(std::size_t count) {
  std::vector<std::uint8_t> code;
  for (std::size_t i = 0; i < count; ++i)
    code.insert(code.end(), {0xA1, 0, 0, 0, 0});
  code.push_back(0xC3);
  return code;
}

// Routines A (code at 0, five loads), B (26, three loads) and Finalization (42, one load),
// then the 4-byte constants K1 to K7 from 48 on; K6 holds the address of K7.
TEST(RoutineConstantOwnersTest, TheOneRoutineThatNamesAConstantDeclaresIt) {
  UnitWriter records;
  records.header().dcuFlags("U").uses(0x64, {"System"}, {{'f', "Integer"}});
  const std::uint64_t flags[] = {kInRoutine, kInRoutine, kInRoutine, kUnitLevel,
                                 kWritableInRoutine, kInRoutine, kInRoutine};
  for (int i = 0; i < 7; ++i)
    records.typedConstant({fmt::format("K{}", i + 1), flags[i]}, kInteger, 0);
  records.routine({"A"}, {.codeSize = 26}).routineEnd();
  records.routine({"B"}, {.codeSize = 16}).routineEnd();
  records.routine({"Finalization"}, {.codeSize = 6}).routineEnd();
  ParsedUnit numbered(UnitWriter(records).endOfUnit().data());
  const auto symbol = [&](std::string_view name) {
    for (std::uint64_t i = 1; i <= numbered->symbols.size(); ++i)
      if (numbered->symbolName(i) == name)
        return i;
    throw std::invalid_argument("no symbol of that name");
  };
  std::vector<UnitWriter::FixupRow> fixups = {
      {0, kStartFlag, symbol("A")}, {26, kStartFlag, symbol("B")},
      {42, kStartFlag, symbol("Finalization")}};
  for (int i = 0; i < 7; ++i)
    fixups.push_back({48 + 4u * i, kStartFlag, symbol(fmt::format("K{}", i + 1))});
  const std::pair<std::uint64_t, const char *> uses[] = {
      {1, "K1"}, {6, "K1"}, {11, "K2"}, {16, "K4"}, {21, "K5"}, // A
      {27, "K2"}, {32, "K3"}, {37, "K7"},                       // B
      {43, "K5"},                                               // Finalization
      {68, "K7"},                                               // K6's data
  };
  for (const auto &[offset, name] : uses)
    fixups.push_back({offset, kAddressFlag, symbol(name)});
  std::ranges::sort(fixups, {}, &UnitWriter::FixupRow::codeOffset);
  std::vector<std::uint8_t> block = loads(5);
  for (const std::vector<std::uint8_t> &piece : {loads(3), loads(1), std::vector<std::uint8_t>(28)})
    block.insert(block.end(), piece.begin(), piece.end());
  UnitWriter writer = records;
  writer.codeBlock(block).fixups(fixups).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));

  const auto &a = recordNamed<FunctionDefineParser>(*unit, "A");
  const auto &b = recordNamed<FunctionDefineParser>(*unit, "B");
  struct Case {
    const char *name;
    const FunctionDefineParser *routine;
  };
  const Case cases[] = {
      // Named twice by one routine: still that routine's, so no longer at unit level, where
      // constants of the same name in several routines repeated.
      {"K1", &a},
      // Named by two routines: which one declared it is not certain.
      {"K2", nullptr},
      {"K3", &b},
      // The unit-level bit keeps a constant there, whoever names it.
      {"K4", nullptr},
      // The finalization code frees data wherever it was declared: no use of the constant.
      {"K5", &a},
      // Named by no code: nothing shows a routine.
      {"K6", nullptr},
      // Named by data outside every routine too.
      {"K7", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto &constant = recordNamed<ConstVariableDeclareParser>(*unit, c.name);
    EXPECT_EQ(constant.routine, c.routine);
    EXPECT_EQ(constant.sectionMask() == kNoSection, c.routine != nullptr);
  }
  EXPECT_EQ(b.typedConstants,
            std::vector<const ConstVariableDeclareParser *>{
                &recordNamed<ConstVariableDeclareParser>(*unit, "K3")});
  // The routine writes them in its const part, a writable one too: a routine's variables
  // take no initial value.
  const DcuStringArray text = a.implementationText();
  const std::vector<std::string> &lines = text.lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4),
            (std::vector<std::string>{"const", "  K1: Integer = 0;", "  K5: Integer = 0;"}));
  EXPECT_EQ(lines.at(4), "asm");
}

} // namespace
} // namespace unitrev
