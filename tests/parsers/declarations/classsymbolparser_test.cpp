#include "parsers/declarations/classsymbolparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;

TEST(ClassSymbolParserTest, NumberedButNotDeclared) {
  const auto bytes = UnitWriter()
                         .header()
                         .sourceFile("C.pas", 0)
                         .classSymbol({".TForm1", 0x40, 0, 0, 0x200D18DB}, 3)
                         .u8(0x6B) // a trailer of the record, not a record of its own
                         .variable({"Form1", 0x40, 0, 0, 7}, 4)
                         .endOfUnit()
                         .data();
  ParsedUnit unit(bytes);
  // The VMT symbol takes number 1, so the variable after it is 2.
  ASSERT_EQ(unit->symbols.highest(), 2u);
  EXPECT_EQ(unit->symbolName(1), ".TForm1");
  EXPECT_EQ(unit->symbolName(2), "Form1");
  // No declaration of its own.
  ASSERT_EQ(unit->declarations.size(), 1u);
  const auto *symbol = dynamic_cast<const ClassSymbolParser *>(unit->symbols.find(1));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->typeIndex, 3u);
  EXPECT_EQ(symbol->trailers.markers(), "k");
  EXPECT_EQ(symbol->text().lines(),
            Lines{"// class symbol .TForm1: flag1: $40, flag2: $0, flag3: $0, hash: $200D18DB, "
                  "type index: 3, value: 0, trailers: k"});
  // Plain mode shows nothing of it.
  ParsedUnit plain(bytes, test::testSettings(false));
  EXPECT_TRUE(plain->symbols.find(1)->text().empty());
  EXPECT_EQ(test::convert(bytes, test::testSettings(false)).text.find(".TForm1"),
            std::string::npos);
}

TEST(ClassSymbolParserTest, TruncatedFails) {
  // The record ends before its second value, at 0x19.
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0x26).nameFlags({".T"}).packedUInt(3).data()),
            "Unit data ends early: 1 bytes needed at $19, 0 left.");
}

} // namespace
} // namespace unitrev
