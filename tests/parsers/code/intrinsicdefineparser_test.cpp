#include "parsers/code/intrinsicdefineparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Types 1 Integer, 2 the void type; symbols 1 System, 2 Integer, then Abs 3 and its
// parameter X 4, Assigned 5, Next 6.
std::vector<std::uint8_t> intrinsicUnit() {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}}).voidType();
  // flag1 0x40, yet no hash (System.dcu $FBB `29 03 "Abs" 80 00 00 00 08 02 09 20 26 00`).
  writer.intrinsic("Abs", 0x40, {0, 4, 1, 0x802, 1, 0}).param({"X", 0x03}, 1).routineEnd();
  writer.intrinsic("Assigned", 0x40, {4, 4, 1, 0x802, 2, 0}).routineEnd();
  writer.symbol({"Next"}, 0);
  return writer.endOfUnit().data();
}

// Intrinsics take symbol numbers like routines (their parameters too), but hold no code and
// stand in no declaration of the source.
TEST(IntrinsicDefineParserTest, NumberedWithoutHashOrCode) {
  ParsedUnit unit(intrinsicUnit());
  EXPECT_EQ(unit->symbolName(3), "Abs");
  EXPECT_EQ(unit->symbolName(4), "X");
  EXPECT_EQ(unit->symbolName(5), "Assigned");
  EXPECT_EQ(unit->symbolName(6), "Next");
  EXPECT_TRUE(unit->declarations.empty());
  EXPECT_TRUE(unit->blockOwners.empty());
  ASSERT_EQ(unit->annotations.size(), 2u);
  EXPECT_EQ(unit->annotations[0]->text().lines(),
            std::vector<std::string>{"// intrinsic function Abs(X: Integer): Integer; { flag1: "
                                     "$40, flag2: $0, flag3: $0, hash: $0, values: 0, 4, 1, "
                                     "2050, 1, 0 }"});
  ParsedUnit plain(intrinsicUnit(), test::testSettings(false));
  EXPECT_TRUE(plain->annotations[1]->text().empty());
}

} // namespace
} // namespace unitrev
