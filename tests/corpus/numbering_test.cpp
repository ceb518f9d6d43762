// The symbol numbering checked against what the code of the real units beside the project
// tells: the jump that ends a try/finally frame names System.@HandleFinally, the handler jump
// that ends a try/except frame names an exception handler of System, and the push of a
// routine's own exception frame names the routine. Units that the program refuses are left
// out; in the units it reads, every such fixup must name the expected symbol. One case per
// group of the real units beside the project (the project units and the Delphi library).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/common.hpp"
#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitsweep.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;

using test::UnitGroup;

struct Tally {
  int units = 0;
  int checked = 0;
  int resolved = 0;
  std::vector<std::string> misses;

  void count(bool ok, const std::string &what) {
    ++checked;
    if (ok)
      ++resolved;
    else if (misses.size() < 40)
      misses.push_back(what);
  }
};

bool matches(ByteView code, std::size_t at, std::initializer_list<int> pattern) {
  if (pattern.size() > code.size() - at)
    return false;
  std::size_t i = at;
  for (const int byte : pattern) {
    if (byte >= 0 && code[i] != byte)
      return false;
    ++i;
  }
  return true;
}

// Imports of System, by their names with or without the unit.
bool isSystemImport(std::string_view name, std::string_view import) {
  return name == import || (name.size() == import.size() + 7 && name.starts_with("System.") &&
                            name.ends_with(import));
}

bool isExceptionHandler(std::string_view name) {
  return isSystemImport(name, "@HandleAnyException") ||
         isSystemImport(name, "@HandleOnException") || isSystemImport(name, "@HandleAutoException");
}

// True when the symbol is a routine record, or 1 (the number of the initialization code).
bool isRoutine(const DcuParser &unit, std::uint64_t symbol) {
  if (symbol == 1)
    return true;
  return dynamic_cast<const FunctionDefineParser *>(unit.symbols.find(symbol)) != nullptr;
}

// Checks the frames of the whole code block. The routine that a frame belongs to is the one
// whose start fixup (flag 0) comes last before it, so the check does not depend on how the
// block is split between its owners.
void checkCodeBlock(const DcuParser &unit, const std::string &file, Tally &tally) {
  const ByteView code = unit.codeBlock;
  const auto where = [&](std::size_t at, std::string_view what, std::uint64_t symbol) {
    return fmt::format("{} ${:X}: {} names {} {}", file, at, what, symbol, unit.symbolName(symbol));
  };
  std::uint64_t owner = 0;
  const FixupsInRange byOffset = unit.fixups->inRange(0, code.size());
  auto next = byOffset.begin();
  for (std::size_t at = 0; at < code.size(); ++at) {
    while (next != byOffset.end() && next->codeOffset < at)
      ++next;
    if (next != byOffset.end() && next->codeOffset == at && next->marksStart())
      owner = next->symbolIndex;
    // ret; jmp @HandleFinally; jmp short back (a bare "ret; jmp X" is a tail jump).
    if (matches(code, at, {0xC3, 0xE9, -1, -1, -1, -1, 0xEB})) {
      if (const std::optional<FixupItem> fixup = unit.fixups->find(at + 2))
        tally.count(isSystemImport(unit.symbolName(fixup->symbolIndex), "@HandleFinally"),
                    where(at, "try/finally end", fixup->symbolIndex));
    }
    // mov fs:[eax], edx; jmp short over; jmp handler.
    if (matches(code, at, {0x64, 0x89, 0x10, 0xEB, -1, 0xE9})) {
      if (const std::optional<FixupItem> fixup = unit.fixups->find(at + 6))
        tally.count(isExceptionHandler(unit.symbolName(fixup->symbolIndex)),
                    where(at, "try/except end", fixup->symbolIndex));
    }
    // push ebp; push handler; push fs:[eax]; mov fs:[eax], esp: the handler lies in the
    // routine's own code.
    if (matches(code, at, {0x55, 0x68, -1, -1, -1, -1, 0x64, 0xFF, 0x30, 0x64, 0x89, 0x20})) {
      if (const std::optional<FixupItem> fixup = unit.fixups->find(at + 2))
        tally.count(fixup->symbolIndex == owner && isRoutine(unit, owner),
                    where(at, "frame push", fixup->symbolIndex));
    }
  }
}

class NumberingTest : public ::testing::TestWithParam<UnitGroup> {};

TEST_P(NumberingTest, FrameFixupsNameTheExpectedSymbols) {
  const UnitGroup &group = GetParam();
  if (group.files.empty())
    GTEST_SKIP() << "no real units beside the project";
  Tally tally;
  for (const fs::path &file : group.files) {
    const std::vector<std::uint8_t> bytes = test::readFileBytes(file);
    std::unique_ptr<test::ParsedUnit> unit;
    try {
      unit = std::make_unique<test::ParsedUnit>(bytes, test::testSettings(false));
    } catch (const DcuException &) {
      continue; // refused: the sweep reports it
    }
    if ((*unit)->fixups == nullptr)
      continue;
    ++tally.units;
    checkCodeBlock(**unit, group.listedName(file), tally);
  }
  std::cout << fmt::format("[ numbering ] {}: {} units read: {} of {} frame fixups resolve "
                           "({:.2f} %)\n",
                           group.name, tally.units, tally.resolved, tally.checked,
                           tally.checked == 0 ? 100.0 : 100.0 * tally.resolved / tally.checked);
  RecordProperty("checked", tally.checked);
  RecordProperty("resolved", tally.resolved);
  for (const std::string &miss : tally.misses)
    ADD_FAILURE() << miss;
  EXPECT_EQ(tally.resolved, tally.checked);
  // A check that reads nothing would pass whatever the numbering.
  EXPECT_GT(tally.units, 0) << "no unit of the group was read";
}

INSTANTIATE_TEST_SUITE_P(RealUnits, NumberingTest, ::testing::ValuesIn(test::corpusCaseGroups()),
                         [](const auto &info) { return info.param.name; });

} // namespace
} // namespace unitrev
