#include "reader/finishingpass.hpp"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

const EnumDefineParser &enumerationAt(ParsedUnit &unit, std::uint64_t index) {
  return dynamic_cast<const EnumDefineParser &>(*unit->typeAt(index));
}

TEST(FinishingPassTest, EnumerationConstantsBecomeMembers) {
  struct MemberCase {
    const char *fault;
    std::uint64_t dataSize;
    std::vector<std::string> members;
    const char *subrange;
  };
  const MemberCase cases[] = {
      {"members by name when the type has data", 4, {"A", "B", "C", "D"}, "B .. C"},
      // Without type data the values are not 0, 1, 2...: they are written with the names.
      {"members with values without type data",
       0,
       {"A = 0", "B = 5", "C = 6", "D = 9"},
       "B = 5 .. C = 6"},
  };
  for (const MemberCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer;
    writer.header()
        .enumType(1, 0, 3, c.dataSize) // type 1
        .enumType(1, 1, 2)             // type 2, a subrange of it
        .range('D', 0, 9)              // type 3
        .constant({"A", 0x40}, 1, 0)
        .constant({"Nine", 0x40}, 3, 9) // not a member: stays
        .constant({"B", 0x40}, 1, 5)
        .constant({"C", 0x40}, 1, 6)
        .constant({"D", 0x40}, 1, 9)
        .typeDeclaration("TLetters", 0x40, 1)
        .endOfUnit();
    ParsedUnit unit(writer.data());
    EXPECT_EQ(enumerationAt(unit, 1).members, c.members);
    EXPECT_EQ(unit->typeDefinition(2), c.subrange);
    ASSERT_EQ(unit->declarations.size(), 2u);
    EXPECT_EQ(dynamic_cast<ConstDeclareParser &>(*unit->declarations[0]).name, "Nine");
    EXPECT_NE(dynamic_cast<TypeDeclareParser *>(unit->declarations[1]), nullptr);
    // Members leave the declarations, not the symbols.
    EXPECT_EQ(unit->symbolName(1), "A");
  }
}

// An enumeration declared in a routine (U_Main of an AreaEditor unit: TSelMode, `2A 08
// "TSelMode" 00 00 00 31 04` at unit level) has its members among the routine's constant
// records 0x25, of the enumeration's type. Before, the type stood at unit level with no
// members, TSelMode = (Unknowns), and its members as constants of the routine.
TEST(FinishingPassTest, RoutineEnumerationsStandInTheirRoutine) {
  UnitWriter writer;
  writer.header().sourceFile("U.pas").voidType(); // type 1
  writer.enumType(2, 0, 1, 4);                    // type 2
  writer.routine({"Go"}, {.resultType = 1});
  writer.constant({"smA"}, 2, 0).constant({"smB"}, 2, 1).local({"Mode", 0x03}, 2).routineEnd();
  writer.typeDeclaration("TMode", 0, 2).endOfUnit();
  const std::vector<std::string> lines =
      test::splitLines(test::convert(writer.data(), test::testSettings(false)).text);
  const auto heading = std::find(lines.begin(), lines.end(), "procedure Go;");
  ASSERT_GE(lines.end() - heading, 7);
  EXPECT_EQ(std::vector<std::string>(heading, heading + 7),
            (std::vector<std::string>{"procedure Go;", "type", "  TMode = (smA, smB);", "", "var",
                                      "  Mode: TMode;", "asm"}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  TMode = (smA, smB);"), 1);
}

TEST(FinishingPassTest, ScopedEnumerations) {
  struct ScopedCase {
    const char *fault;
    std::vector<std::uint64_t> memberFlags;
    std::uint64_t declarationFlag;
    bool scoped;
  };
  const ScopedCase cases[] = {
      {"members below 0x40, declaration above", {0x00, 0x3F}, 0x41, true},
      // The declaration's flag word must be greater than 0x40, not equal.
      {"declaration flag exactly 0x40", {0x00, 0x00}, 0x40, false},
      {"interface members", {0x40, 0x40}, 0x41, false},
      // The last member decides, not the first.
      {"last member unscoped", {0x00, 0x40}, 0x41, false},
      {"last member scoped", {0x40, 0x00}, 0x41, true},
      {"no members", {}, 0x41, false},
  };
  for (const ScopedCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer;
    writer.header().enumType(1, 0, 1, 1);
    for (const std::uint64_t flag : c.memberFlags)
      writer.constant({"M", flag}, 1, 0);
    writer.typeDeclaration("TScoped", c.declarationFlag, 1).endOfUnit();
    ParsedUnit unit(writer.data());
    ASSERT_EQ(unit->declarations.size(), 1u);
    const auto &declaration = dynamic_cast<const TypeDeclareParser &>(*unit->declarations[0]);
    EXPECT_EQ(declaration.scoped, c.scoped);
    EXPECT_EQ(enumerationAt(unit, 1).members.size(), c.memberFlags.size());
  }
}

TEST(FinishingPassTest, DeclarationsNameTheirDefinitions) {
  UnitWriter writer;
  writer.header()
      .range('D', 0, 9) // type 1
      .range('D', 1, 2) // type 2
      .typeDeclaration("TDigit", 0x40, 1)
      .typeDeclaration("TNothing", 0x40, 7) // names nothing: passed over
      .typeDeclaration("TNumber", 0x41, 1)  // a later declaration is an alias
      .typeDeclaration(":2", 0x40, 2)       // a compiler-made name gives way
      .typeDeclaration("TPair", 0x40, 2)
      .endOfUnit();
  ParsedUnit unit(writer.data());
  EXPECT_EQ(unit->typeName(1), "TDigit");
  EXPECT_EQ(unit->typeName(2), "TPair");
  EXPECT_EQ(unit->declarations.size(), 5u);
}

// Without the pass the enumeration would be written as "(Unknowns)" and its members as
// loose constants: a unit cut short after a record must be refused, not written damaged.
TEST(FinishingPassTest, UnitWithoutEndOfUnitIsRefused) {
  UnitWriter writer;
  writer.header()
      .enumType(1, 0, 1, 4)
      .constant({"A", 0x40}, 1, 0)
      .constant({"B", 0x40}, 1, 1)
      .typeDeclaration("TAB", 0x40, 1);
  EXPECT_EQ(test::parseError(writer.data()), "The unit data ends before its end-of-unit record.");
}

} // namespace
} // namespace unitrev
