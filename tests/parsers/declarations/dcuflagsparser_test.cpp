#include "parsers/declarations/dcuflagsparser.hpp"

#include <gtest/gtest.h>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

TEST(DcuFlagsParserTest, KeepsSixValuesAndTakesASymbolIndex) {
  UnitWriter writer;
  writer.header().dcuFlags("Unit1", {1, 200, 3, 0x12345, 5, 6}).uses(0x64, {"System"});
  ParsedUnit unit(writer.data());
  ASSERT_NE(unit->dcuFlags, nullptr);
  EXPECT_EQ(unit->dcuFlags->values, (std::array<std::uint64_t, 6>{1, 200, 3, 0x12345, 5, 6}));
  EXPECT_EQ(unit->symbolName(1), "Unit1");
  EXPECT_EQ(unit->symbolName(2), "System");
  EXPECT_TRUE(unit->declarations.empty());
}

TEST(DcuFlagsParserTest, ALaterRecordReplacesTheFirst) {
  UnitWriter writer;
  writer.header().dcuFlags("First").dcuFlags("Second");
  ParsedUnit unit(writer.data());
  EXPECT_EQ(unit->dcuFlags->name, "Second");
  // Both keep their symbol index.
  EXPECT_EQ(unit->symbolName(1), "First");
}

} // namespace
} // namespace unitrev
