// The units in examples/ are the fixture writer's: regenerate them (build/tests/makeexamples
// examples) when the writer changes, and they must convert.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "support/conversion.hpp"
#include "support/exampleunits.hpp"

namespace unitrev {
namespace {

TEST(ExamplesTest, CommittedUnitsAreTheWritersAndConvert) {
  for (const auto &unit : test::exampleUnits()) {
    SCOPED_TRACE(unit.fileName);
    std::ifstream in(std::filesystem::path(UNITREV_SOURCE_DIR) / "examples" / unit.fileName,
                     std::ios::binary);
    const std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(committed, unit.bytes) << "regenerate with build/tests/makeexamples examples";
    for (const bool debug : {true, false}) {
      const test::Conversion conversion = test::convert(unit.bytes, test::testSettings(debug));
      EXPECT_TRUE(conversion.console.empty());
    }
  }
}

} // namespace
} // namespace unitrev
