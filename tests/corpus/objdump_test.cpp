// The listings of the real units beside the project against GNU objdump: every instruction
// line is compared with objdump's disassembly of the same bytes. Skips when the units or
// objdump are missing. Prints the share that agrees and every kind of difference with
// examples.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "support/conversion.hpp"
#include "support/objdumpchecker.hpp"
#include "support/sanitized.hpp"
#include "support/unitsweep.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;

// Of the instructions of the units that convert.
constexpr double kRequiredShare = 0.999;

class ObjdumpComparison : public testing::TestWithParam<const char *> {};

TEST_P(ObjdumpComparison, ListingsAgreeWithObjdump) {
  const fs::path folder = fs::path(UNITREV_CORPUS_DIR).parent_path() / GetParam();
  const std::vector<fs::path> units = test::unitFilesBelow(folder);
  if (units.empty())
    GTEST_SKIP() << "no units in " << folder;
  if (!test::ObjdumpChecker::available())
    GTEST_SKIP() << "objdump cannot be run";
#ifdef UNITREV_SANITIZED
  // The comparison checks text, which the build without sanitizers checks the same; over the
  // whole corpus it would take most of the test run here.
  GTEST_SKIP() << "compared in the build without sanitizers";
#endif
  test::ObjdumpTally tally;
  std::size_t refused = 0;
  for (const fs::path &file : units) {
    Settings settings = test::testSettings(false, false);
    settings.console = [](std::string_view) {};
    DcuParser unit(settings);
    try {
      unit.init(test::readFileBytes(file));
      unit.parse();
    } catch (const DcuException &) {
      ++refused; // measured on what converts
      continue;
    }
    tally.add(test::ObjdumpChecker::check(unit, fs::relative(file, folder).string()));
  }
  std::cout << GetParam() << ": " << units.size() - refused << " of " << units.size()
            << " units convert\n"
            << tally.report();
  EXPECT_GE(tally.share(), kRequiredShare);
}

INSTANTIATE_TEST_SUITE_P(Corpus, ObjdumpComparison, testing::Values("xe", "lib"));

} // namespace
} // namespace unitrev
