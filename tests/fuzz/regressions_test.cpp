// Replays the fuzzer's findings: every kept input must convert or be refused cleanly.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "support/conversion.hpp"

namespace unitrev {
namespace {

TEST(FuzzRegressionsTest, KeptInputsEndCleanly) {
  const std::filesystem::path folder = std::filesystem::path(UNITREV_SOURCE_DIR) / "tests/regressions";
  int replayed = 0;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md")
      continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    for (const bool debug : {true, false}) {
      try {
        test::convert(bytes, test::testSettings(debug, debug));
      } catch (const DcuException &) {
        // refused: a correct outcome
      }
    }
    ++replayed;
  }
  if (replayed == 0)
    GTEST_SKIP() << "no kept inputs";
}

} // namespace
} // namespace unitrev
