#include "parsers/debug/symbolinfosparser.hpp"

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

constexpr const char *kHeader = "Symbol Info: (SymbolIndex SymbolName Member Define [LineNos])";

// A unit whose symbols 1 to 3 are A, B and Foo (symbol records), then the table.
std::vector<std::uint8_t> unitWith(std::uint64_t second,
                                   const std::vector<UnitWriter::SymbolInfoRow> &rows) {
  UnitWriter unit;
  unit.header();
  for (const char *name : {"A", "B", "Foo"})
    unit.symbol({name}, 0);
  return unit.symbolInfos(second, rows).endOfUnit().data();
}

struct SymbolInfoCase {
  const char *what;
  std::uint64_t second;
  std::vector<UnitWriter::SymbolInfoRow> rows;
  Lines expected;
};

const SymbolInfoCase kCases[] = {
    {"no items", 0, {}, {kHeader}},
    {"line numbers", 0, {{3, 0, 12, {20, 21, 25}}}, {kHeader, "3 Foo 0 12 [20, 21, 25]"}},
    // No line numbers: the brackets close at once.
    {"no line numbers", 0, {{3, 0, 12, {}}}, {kHeader, "3 Foo 0 12 []"}},
    // The second header value is read and dropped, whatever it holds.
    {"second value set", 1000, {{3, 0, 12, {}}}, {kHeader, "3 Foo 0 12 []"}},
    // The number of line numbers stands before define: a reader that takes define first
    // shifts every later field.
    {"two items", 0, {{1, 7, 300, {5}}, {2, 1, 0, {}}}, {kHeader, "1 A 7 300 [5]", "2 B 1 0 []"}},
    // Indexes that name no symbol.
    {"unknown symbols",
     0,
     {{0, 0, 0, {}}, {4, 0, 0, {}}},
     {kHeader, "0 Unknown 0 0 []", "4 Unknown 0 0 []"}},
};

TEST(SymbolInfosParserTest, ItemsAndText) {
  for (const SymbolInfoCase &c : kCases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(unitWith(c.second, c.rows));
    ASSERT_NE(unit->symbolInfos, nullptr);
    ASSERT_EQ(unit->symbolInfos->items.size(), c.rows.size());
    const std::vector items(unit->symbolInfos->items.begin(), unit->symbolInfos->items.end());
    ASSERT_EQ(items.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const SymbolInfoItem &item = items[i];
      EXPECT_EQ(item.symbolIndex, c.rows[i].symbolIndex);
      EXPECT_EQ(item.member, c.rows[i].member);
      EXPECT_EQ(item.define, c.rows[i].define);
      EXPECT_EQ(std::vector(item.lineNumbers.begin(), item.lineNumbers.end()),
                c.rows[i].lineNumbers);
    }
    EXPECT_EQ(unit->symbolInfos->text().lines(), c.expected);
  }
}

// The lookups go by a symbol's first item of member 0, and by the line of the unit heading
// (the first line of the unit's own symbol 1) for the symbols the compiler declares.
TEST(SymbolInfosParserTest, LinesAndCompilerDeclaredSymbolsBySymbol) {
  constexpr std::uint64_t kWide = std::uint64_t{1} << 40; // a symbol number of nine bytes
  ParsedUnit unit(unitWith(0, {{3, 0, 0, {7, 9, 1200}},
                               {1, 0, 0, {5}},
                               {1, 0, 0, {8}},  // a later item of the unit does not count
                               {3, 0, 0, {1}},  // nor a later own item of a symbol
                               {2, 1, 0, {5}},  // any member is declared by the compiler
                               {4, 0, 0, {}},   // the first own item has no lines
                               {4, 0, 0, {30}}, //
                               {kWide, 0, 0, {5, 20}},
                               {6, 2, 0, {40}}})); // no own item
  const SymbolInfosParser &infos = *unit->symbolInfos;
  struct LookupCase {
    std::uint64_t symbol, declarationLine, lastLine;
    bool declaredByCompiler;
  };
  const LookupCase cases[] = {
      {1, 5, 5, false}, {2, 0, 0, true},  {3, 7, 1200, false},  {4, 0, 0, false},
      {5, 0, 0, false}, {6, 0, 0, false}, {kWide, 5, 20, true}, {kWide + 3, 0, 0, false},
  };
  for (const LookupCase &c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(infos.declarationLine(c.symbol), c.declarationLine);
    EXPECT_EQ(infos.lastLine(c.symbol), c.lastLine);
    EXPECT_EQ(infos.declaredByCompiler(c.symbol), c.declaredByCompiler);
  }
}

TEST(SymbolInfosParserTest, NoUnitItemDeclaresNothing) {
  // Without a line for symbol 1, no line is the heading's.
  for (const std::vector<UnitWriter::SymbolInfoRow> &rows :
       {std::vector<UnitWriter::SymbolInfoRow>{{2, 0, 0, {5}}},
        std::vector<UnitWriter::SymbolInfoRow>{{1, 0, 0, {}}, {1, 0, 0, {5}}, {2, 0, 0, {5}}}}) {
    ParsedUnit unit(unitWith(0, rows));
    EXPECT_FALSE(unit->symbolInfos->declaredByCompiler(2));
    EXPECT_EQ(unit->symbolInfos->declarationLine(2), 5u);
  }
}

TEST(SymbolInfosParserTest, CountsPastTheDataFail) {
  // One item announcing three line numbers with only one present; the second is missing at
  // 0x19 (tag 0x11, count, second value, index, member, n, define, one line number).
  EXPECT_EQ(test::parseError(UnitWriter()
                                 .header()
                                 .u8(0x93)
                                 .packedUInt(1)
                                 .packedUInt(0)
                                 .bytes({2, 0, 6, 8, 10})
                                 .data()),
            "Unit data ends early: 1 bytes needed at $19, 0 left.");
  // A huge number of line numbers must end at the data, not in an allocation.
  EXPECT_EQ(test::parseError(UnitWriter()
                                 .header()
                                 .u8(0x93)
                                 .packedUInt(1)
                                 .packedUInt(0)
                                 .packedUInt(1)
                                 .packedUInt(0)
                                 .packedUInt(1ull << 40)
                                 .packedUInt(0)
                                 .data()),
            "Unit data ends early: 1 bytes needed at $20, 0 left.");
}

} // namespace
} // namespace unitrev
