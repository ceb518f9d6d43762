#include "parsers/debug/localvariablesparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;

constexpr const char *kHeader = "Local Variables: (SymbolIndex SymbolName Offset StackFrame)";

// A unit whose symbols 1 to 7 are S1 to S6 and X (symbol records), then the table
// as given (bytes after the tag).
std::vector<std::uint8_t> unitWith(const std::vector<std::uint8_t> &table) {
  UnitWriter unit;
  unit.header();
  for (const char *name : {"S1", "S2", "S3", "S4", "S5", "S6", "X"})
    unit.symbol({name}, 0);
  return unit.u8(0x94).bytes(table).endOfUnit().data();
}

std::vector<std::uint8_t> tableOf(const std::vector<UnitWriter::LocalVariableRow> &rows) {
  const std::vector<std::uint8_t> record = UnitWriter().localVariables(rows).data();
  return {record.begin() + 1, record.end()};
}

struct LocalVariableCase {
  const char *what;
  std::vector<std::uint8_t> table;
  Lines expected;
};

const LocalVariableCase kCases[] = {
    {"no items", tableOf({}), {kHeader}},
    {"negative stack frame", tableOf({{7, 8, -4}}), {kHeader, "7 X 8 -4"}},
    // The stack frame is signed: one byte 0xFE is -1, where the unsigned form gives 127.
    {"one-byte -1", {0x02, 0x0E, 0x10, 0xFE}, {kHeader, "7 X 8 -1"}},
    {"positive and wide values",
     tableOf({{1, 0x10000, 100000}, {0, 0, 0}}),
     {kHeader, "1 S1 65536 100000", "0 Unknown 0 0"}},
};

TEST(LocalVariablesParserTest, ItemsAndText) {
  for (const LocalVariableCase &c : kCases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(unitWith(c.table));
    ASSERT_NE(unit->localVariables, nullptr);
    EXPECT_EQ(unit->localVariables->text().lines(), c.expected);
  }
  ParsedUnit unit(unitWith({0x02, 0x0E, 0x10, 0xFE}));
  const LocalVariableItem &item = unit->localVariables->items.front();
  EXPECT_EQ(item.symbolIndex, 7u);
  EXPECT_EQ(item.offset, 8u);
  EXPECT_EQ(item.stackFrame, -1);
}

TEST(LocalVariablesParserTest, ItemCutShortFails) {
  // The item's stack frame is missing at 0x15.
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0x94).packedUInt(1).bytes({2, 4}).data()),
            "Unit data ends early: 1 bytes needed at $15, 0 left.");
}

} // namespace
} // namespace unitrev
