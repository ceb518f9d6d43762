// The program's memory stays bounded by the unit whatever its numbers, counts, sizes and
// nesting say: each crafted unit runs in a process of its own, under an address-space limit
// that keeps a runaway from taking the machine, and its peak resident set must stay within
// 32 MiB + 4 times the unit's size.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "support/childprocess.hpp"
#include "support/craftedunits.hpp"
#include "support/temporarydirectory.hpp"

namespace unitrev {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's shadow memory takes terabytes of address space and inflates the
// resident set, so only the Release build measures.
constexpr bool kMeasures = false;
#else
constexpr bool kMeasures = true;
#endif

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kAddressSpace = 1024 * kMiB;
constexpr auto kLimit = std::chrono::seconds(60);

std::uint64_t allowedKiB(std::uint64_t unitSize) { return (32 * kMiB + 4 * unitSize) / 1024; }

// Guards against the symbol table that grew by a file's length of slots for each numbering
// jump (1.4 GB for 43 KB), against counts and sizes taken on trust, and against nesting
// without end; every crafted unit converts or is refused with a report.
TEST(MemoryBoundTest, CraftedUnitsStayWithinTheBound) {
  const test::TemporaryDirectory folder;
  for (const test::ExampleUnit &unit : test::craftedUnits()) {
    SCOPED_TRACE(unit.fileName);
    const std::string path = folder / unit.fileName;
    folder.write(unit.fileName, unit.bytes);
    const test::ChildRun run = test::runChild(UNITREV_EXECUTABLE, {"-s", path}, kLimit,
                                              {.addressSpace = kMeasures ? kAddressSpace : 0});
    EXPECT_TRUE(run.endedNormally()) << run.ending() << "\n" << run.out << run.err;
    EXPECT_EQ(run.out.find("bad_alloc"), std::string::npos) << run.out;
    if (kMeasures) {
      EXPECT_LE(run.peakResidentKiB, allowedKiB(unit.bytes.size()));
    }
  }
}

} // namespace
} // namespace unitrev
