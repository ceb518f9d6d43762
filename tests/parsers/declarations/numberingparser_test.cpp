#include "parsers/declarations/numberingparser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>

#include <string>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// The flags record is symbol 1, System 2, its import Integer 3 (type 1); the unit is "U".
UnitWriter unitStart() {
  UnitWriter writer;
  writer.header().dcuFlags().sourceFile("U.pas").uses(0x64, {"System"}, {{'f', "Integer"}});
  return writer;
}

// Guards against a 0x9E that advances the sequence, gives only one number, or is not ended
// by v = -1; the routine's parameters after a first 9E FE return to the sequence.
TEST(NumberingParserTest, GivesTheNextRecordsNumbersFromVUntilMinusOne) {
  UnitWriter writer = unitStart();
  writer.symbol({"A"}, 0).symbol({"B"}, 0).symbol({"C"}, 0); // 4, 5, 6
  writer.numbering(20).symbol({"D"}, 0).symbol({"E"}, 0).numbering(-1);
  writer.symbol({"F"}, 0);
  writer.numbering(30).routine({"P"}, {.resultType = 1}).numbering(-1).param({"X"}, 1)
      .routineEnd();
  writer.symbol({"G"}, 0).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const struct {
    std::uint64_t number;
    const char *name;
  } expected[] = {{4, "A"}, {5, "B"}, {6, "C"}, {20, "D"}, {21, "E"}, {7, "F"},
                  {30, "P"}, {8, "X"}, {9, "G"}};
  for (const auto &e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(unit->symbolName(e.number), e.name);
  }
  // Numbers that no record took are holes.
  EXPECT_EQ(unit->symbolName(10), "Unknown");
  EXPECT_EQ(unit->symbolName(22), "Unknown");
  EXPECT_EQ(unit->symbols.at(9), nullptr);
}

// Generics.Collections: a generic parameter list holds numbering records between its
// parameters (refused as an unknown command), and an additional record '6' may follow a
// 9E FE at the top level, ending the trailers of the record before (refused as an unknown
// tag); it takes a number all the same.
TEST(NumberingParserTest, NumbersInsideGenericListsAndAnAdditionalRecordAfterThem) {
  UnitWriter writer = unitStart();
  const auto parameter = [&writer](std::string_view name) {
    writer.u8(0x2A).name(name).packedUInt(0).packedUInt(0).packedUInt(0).packedUInt(1);
  };
  writer.u8(0xA6).numbering(20);
  parameter("T");
  writer.numbering(-1);
  parameter("U");
  writer.u8(0x63);
  writer.numbering(30).symbol({"A"}, 0).numbering(-1);
  writer.additional({0, 0, 0, 0, 0, 0, 2}).symbol({"B"}, 0).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(unit->symbolName(20), "T");
  EXPECT_EQ(unit->symbolName(4), "U");
  EXPECT_EQ(unit->symbolName(30), "A");
  EXPECT_NE(unit->symbols.at(4), nullptr); // 5: the additional record
  EXPECT_EQ(unit->symbolName(6), "B");
}

// Guards against the old rule, which numbered the initialization routine and so shifted
// every later number by one.
TEST(NumberingParserTest, TheInitializationRoutineTakesNoNumber) {
  UnitWriter writer = unitStart();
  writer.routine({"U"}, {.resultType = 1}).routineEnd();
  writer.routine({"Other"}, {.resultType = 1}).routineEnd().endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(unit->symbolName(4), "Other");
  EXPECT_EQ(unit->symbols.size(), 4u);
  const auto *initialization =
      dynamic_cast<const FunctionDefineParser *>(unit->declarations.at(0));
  ASSERT_NE(initialization, nullptr);
  EXPECT_EQ(unit->symbolNumber(initialization), 0u);
}

// Guards against a number given twice, which would name two records by one fixup.
TEST(NumberingParserTest, ANumberGivenTwiceFails) {
  UnitWriter writer = unitStart();
  writer.numbering(2);
  const std::size_t at = writer.size() + 1;
  writer.symbol({"A"}, 0).endOfUnit();
  EXPECT_EQ(test::parseError(writer.data()),
            fmt::format("Symbol number 2 is given twice at ${:X}.", at));
}

// Guards against holes shown in the symbol table and against missing raw fields.
TEST(NumberingParserTest, DebugTablesSkipHolesAndShowTheRecord) {
  UnitWriter writer = unitStart();
  writer.numbering(8).symbol({"Far"}, 0).numbering(-1);
  const std::size_t at = writer.size();
  writer.valuePair(0x98, 4, 0x91).endOfUnit();
  const std::vector<std::string> lines = test::splitLines(test::convert(writer.data()).text);
  const auto has = [&](const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("8 Far"));
  EXPECT_FALSE(has("4 Unknown"));
  EXPECT_TRUE(has("Annotations(Position Record)"));
  EXPECT_TRUE(has(fmt::format("${:X} record $98: 4, 145", at)));
  EXPECT_TRUE(has("numbering: -1") || std::any_of(lines.begin(), lines.end(), [](auto &l) {
                return l.ends_with("numbering: -1");
              }));
}

} // namespace
} // namespace unitrev
