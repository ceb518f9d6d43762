#include "driver/unitpath.hpp"

#include <gtest/gtest.h>

#include "support/temporarydirectory.hpp"

namespace unitrev {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(UnitPathTest, FoldersInOrder) {
  test::TemporaryDirectory folder;
  folder.write("first/COLORS.DCU", {1});
  folder.write("second/colors.dcu", {2});
  folder.write("second/Shades.dcu", {3});
  // A folder that does not exist is passed over, as the compiler does.
  UnitPath path({folder / "missing", folder / "first", folder / "second"});
  struct Case {
    const char *fault;
    const char *unit;
    std::optional<Bytes> bytes;
  };
  const Case cases[] = {
      // File names compare without regard to case, and the first folder wins.
      {"first folder", "Colors", Bytes{1}},
      {"second folder", "SHADES", Bytes{3}},
      {"nowhere", "Brushes", std::nullopt},
      // A name is a whole file name, not a part of one.
      {"part of a name", "Colo", std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(path.read(c.unit), c.bytes);
  }
}

} // namespace
} // namespace unitrev
