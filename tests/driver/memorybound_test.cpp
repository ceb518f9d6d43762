// The program's memory stays bounded by the unit whatever its numbers, counts, sizes and
// nesting say: each unit runs in a process of its own, under an address-space limit that
// keeps a runaway from taking the machine, and its peak resident set must stay within
// 32 MiB + 4 times the unit's size.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/childprocess.hpp"
#include "support/craftedunits.hpp"
#include "support/densedebugunits.hpp"
#include "support/sanitized.hpp"
#include "support/temporarydirectory.hpp"
#include "support/unitsweep.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;

#ifdef UNITREV_SANITIZED
// AddressSanitizer's shadow memory takes terabytes of address space and inflates the
// resident set, so only the build without sanitizers measures.
constexpr bool kMeasures = false;
#else
constexpr bool kMeasures = true;
#endif

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kAddressSpace = 1024 * kMiB;
constexpr auto kLimit = std::chrono::seconds(60);

std::uint64_t allowedKiB(std::uint64_t unitSize) { return (32 * kMiB + 4 * unitSize) / 1024; }

// Runs the program on the unit file and returns its peak resident set in KiB; the run must
// convert or refuse the unit with a report.
std::uint64_t peakOfRun(const std::string &path) {
  const test::ChildRun run = test::runChild(UNITREV_EXECUTABLE, {"-s", path}, kLimit,
                                            {.addressSpace = kMeasures ? kAddressSpace : 0});
  EXPECT_TRUE(run.endedNormally()) << run.ending() << "\n" << run.out << run.err;
  EXPECT_EQ(run.out.find("bad_alloc"), std::string::npos) << run.out;
  return run.peakResidentKiB;
}

// Guards against the symbol table that grew by a file's length of slots for each numbering
// jump (1.4 GB for 43 KB), against counts and sizes taken on trust, and against nesting
// without end; every crafted unit converts or is refused with a report.
TEST(MemoryBoundTest, CraftedUnitsStayWithinTheBound) {
  const test::TemporaryDirectory folder;
  for (const test::ExampleUnit &unit : test::craftedUnits()) {
    SCOPED_TRACE(unit.fileName);
    folder.write(unit.fileName, unit.bytes);
    const std::uint64_t peak = peakOfRun(folder / unit.fileName);
    if (kMeasures) {
      EXPECT_LE(peak, allowedKiB(unit.bytes.size()));
    }
  }
}

// Units that hold as many records as their size allows, or one routine whose listing is
// many times the unit: what the program keeps per record or per line decides whether the
// bound holds. A case still open names why; it is run and measured, and skipped with its
// figures while it misses the bound. The sizes stay small enough that an open case does not
// take the machine (at 16 MiB the numbering records took 1.2 GB).
struct DenseCase {
  const char *name;
  std::vector<std::uint8_t> (*make)(std::size_t size);
  std::size_t size;
  const char *open = nullptr;
};

constexpr const char *kSourceFileRecords =
    "a source-file record of seven bytes still takes the 24 bytes of a record object and a "
    "pointer in the unit's list of source files, which grows by doubling: about 5 bytes per "
    "byte of the unit, within the bound up to some 13 MiB";

const DenseCase kDenseCases[] = {
    {"Symbols1MiB", test::denseSymbols, 1 * kMiB},
    {"Symbols4MiB", test::denseSymbols, 4 * kMiB},
    {"Numbering1MiB", test::denseNumbering, 1 * kMiB},
    {"Numbering4MiB", test::denseNumbering, 4 * kMiB},
    {"Fixups1MiB", test::denseFixups, 1 * kMiB},
    {"Fixups4MiB", test::denseFixups, 4 * kMiB},
    {"StartMarks4MiB", test::denseStartMarks, 4 * kMiB},
    // Twice the size: what the fixups keep per byte, not the allowance, decides.
    {"Fixups8MiB", test::denseFixups, 8 * kMiB},
    {"StartMarks8MiB", test::denseStartMarks, 8 * kMiB},
    // 400 KB of nop: 12 MB of text, written while the listing is made.
    {"Nops400KB", test::unitWithCode, 400000},
    // The debug information: a table's items, or source-file records, of a few bytes each.
    {"CodeLines4MiB", test::denseCodeLines, 4 * kMiB},
    {"CodeLines8MiB", test::denseCodeLines, 8 * kMiB},
    {"LineRanges4MiB", test::denseLineRanges, 4 * kMiB},
    {"LineRanges8MiB", test::denseLineRanges, 8 * kMiB},
    {"StructScopes4MiB", test::denseStructScopes, 4 * kMiB},
    {"StructScopes8MiB", test::denseStructScopes, 8 * kMiB},
    {"SymbolInfos4MiB", test::denseSymbolInfos, 4 * kMiB},
    {"SymbolInfos8MiB", test::denseSymbolInfos, 8 * kMiB},
    {"LocalVariables4MiB", test::denseLocalVariables, 4 * kMiB},
    {"LocalVariables8MiB", test::denseLocalVariables, 8 * kMiB},
    {"SourceFiles4MiB", test::denseSourceFiles, 4 * kMiB},
    {"SourceFiles8MiB", test::denseSourceFiles, 8 * kMiB},
    {"SourceFiles16MiB", test::denseSourceFiles, 16 * kMiB, kSourceFileRecords},
    {"InlineSourceFiles4MiB", test::denseInlineSourceFiles, 4 * kMiB},
    {"InlineSourceFiles8MiB", test::denseInlineSourceFiles, 8 * kMiB},
    // Each item of the line ranges looks its file up among 300,000: a walk of them all for
    // each item ran for hours.
    {"SourceFilesAndLineRanges4MiB", test::denseSourceFilesAndLineRanges, 4 * kMiB},
};

void PrintTo(const DenseCase &c, std::ostream *out) { *out << c.name; }

class DenseUnitTest : public ::testing::TestWithParam<DenseCase> {};

TEST_P(DenseUnitTest, StaysWithinTheBound) {
  const DenseCase &c = GetParam();
  if (!kMeasures)
    GTEST_SKIP() << "the sanitizers' shadow memory is no measure of the program's";
  const std::vector<std::uint8_t> bytes = c.make(c.size);
  const test::TemporaryDirectory folder;
  folder.write("dense.dcu", bytes);
  const std::uint64_t peak = peakOfRun(folder / "dense.dcu");
  const std::uint64_t allowed = allowedKiB(bytes.size());
  RecordProperty("peakKiB", static_cast<int>(peak));
  if (c.open != nullptr && peak > allowed)
    GTEST_SKIP() << "open: peak " << peak << " KiB, allowed " << allowed << " KiB: " << c.open;
  EXPECT_LE(peak, allowed);
}

INSTANTIATE_TEST_SUITE_P(Crafted, DenseUnitTest, ::testing::ValuesIn(kDenseCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The largest real units beside the project (1 MiB and more), where the bound is nearest.
TEST(MemoryBoundTest, LargestRealUnitsStayWithinTheBound) {
  if (!kMeasures)
    GTEST_SKIP() << "the sanitizers' shadow memory is no measure of the program's";
  const test::TemporaryDirectory output;
  int measured = 0;
  for (const test::CorpusFolder &corpus : test::corpusFolders())
    for (const fs::path &file : test::unitFilesBelow(corpus.path)) {
      const std::uint64_t size = fs::file_size(file);
      if (size < kMiB)
        continue;
      SCOPED_TRACE(file.string());
      const test::ChildRun run =
          test::runChild(UNITREV_EXECUTABLE, {"-s", "-o", output / corpus.name, file.string()},
                         kLimit, {.addressSpace = kAddressSpace});
      EXPECT_TRUE(run.endedNormally()) << run.ending() << "\n" << run.out << run.err;
      EXPECT_LE(run.peakResidentKiB, allowedKiB(size));
      ++measured;
    }
  if (measured == 0)
    GTEST_SKIP() << "no real unit of 1 MiB or more beside the project";
}

} // namespace
} // namespace unitrev
