#include "reader/routinelineowners.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;
using Lines = std::vector<std::string>;

// U_Main of an AreaEditor unit: TItemColors (line 4850) and the typed constant UnkColors
// (4852), which no code names, are declared in T_Main.DrGr_CarsListDrawCell (implemented on
// line 4849, its last declaration on 4854); before, both stood at unit level. Here: symbols 1
// the routine Go (line 10), 2 its variable X (13), 3 the type TDigit (11), 4 the typed
// constant Unused (12, no unit-level bit), 5 TAfter (20, after the routine's declarations).
std::vector<std::uint8_t> unitWithLines(bool withTable) {
  UnitWriter writer;
  writer.header().sourceFile("U.pas").voidType().range('D', 0, 9, 1); // types 1, 2
  writer.routine({"Go"}, {.resultType = 1}).local({"X", 0x03}, 2).routineEnd();
  writer.typeDeclaration("TDigit", 0, 2).typedConstant({"Unused"}, 2, 0);
  writer.typeDeclaration("TAfter", 0, 2).codeBlock({5});
  if (withTable)
    writer.symbolInfos(
        0, {{1, 0, 0, {10}}, {2, 0, 0, {13}}, {3, 0, 0, {11}}, {4, 0, 0, {12}}, {5, 0, 0, {20}}});
  return writer.endOfUnit().data();
}

TEST(RoutineLineOwnersTest, DeclarationsOnTheRoutinesLines) {
  const Lines lines =
      test::splitLines(test::convert(unitWithLines(true), test::testSettings(false)).text);
  const auto heading = std::find(lines.begin(), lines.end(), "procedure Go;");
  ASSERT_GE(lines.end() - heading, 9);
  EXPECT_EQ(Lines(heading, heading + 9),
            (Lines{"procedure Go;", "type", "  TDigit = 0 .. 9;", "", "const",
                   "  Unused: TDigit = 5;", "", "var", "  X: TDigit;"}));
  // The type after the routine's declarations is the unit's.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  TAfter = TDigit;"), lines.end());
}

TEST(RoutineLineOwnersTest, WithoutTheTableEverythingStaysAtUnitLevel) {
  const Lines lines =
      test::splitLines(test::convert(unitWithLines(false), test::testSettings(false)).text);
  const auto heading = std::find(lines.begin(), lines.end(), "procedure Go;");
  ASSERT_NE(heading, lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  TDigit = 0 .. 9;"), lines.end());
  EXPECT_EQ(*(heading + 1), "var");
}

} // namespace
} // namespace unitrev
