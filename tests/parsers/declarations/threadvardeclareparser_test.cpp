#include "parsers/declarations/threadvardeclareparser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;
using Lines = std::vector<std::string>;

Lines plainLines(const std::vector<std::uint8_t> &bytes) {
  return test::splitLines(test::convert(bytes, test::testSettings(false)).text);
}

// Two imported types (1 and 2) so that the variables have names for their types.
UnitWriter unitWithTypes() {
  return std::move(UnitWriter()
                       .header()
                       .sourceFile("T.pas", 0)
                       .uses(0x64, {"System"}, {{0x66, "Integer"}, {0x66, "Boolean"}}));
}

TEST(ThreadVarDeclareParserTest, OwnHeadingApartFromVar) {
  // A threadvar under the var heading would be an ordinary global: the heading must change
  // between the kinds, and consecutive threadvars share one.
  const Lines lines = plainLines(unitWithTypes()
                                     .variable({"Count", 0x40, 0, 0, 1}, 1)
                                     .threadVar({"LastError", 0x40, 0, 0, 2}, 1)
                                     .threadVar({"InHandler", 0x40, 0, 0, 3}, 2)
                                     .endOfUnit()
                                     .data());
  const auto at = std::find(lines.begin(), lines.end(), "var");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(Lines(at, at + 6), (Lines{"var", "  Count: Integer;", "", "threadvar",
                                      "  LastError: Integer;", "  InHandler: Boolean;"}));
}

TEST(ThreadVarDeclareParserTest, SectionByInterfaceBitAndTrailer) {
  // Without the interface bit it belongs to the implementation; a 'j' after it is its own.
  const Lines lines =
      plainLines(unitWithTypes().threadVar({"Local"}, 1).u8(0x6A).endOfUnit().data());
  const auto implementation = std::find(lines.begin(), lines.end(), "implementation");
  const auto heading = std::find(lines.begin(), lines.end(), "threadvar");
  ASSERT_NE(heading, lines.end());
  EXPECT_GT(heading - implementation, 0);
  EXPECT_EQ(*(heading + 1), "  Local: Integer;");
}

// Classes 0x3C15: `32 16 "TThread.FCurrentThread" 84 20 00 <hash> 2D 02 00`, a threadvar
// record at unit level, is the data of the member 0x32 of TThread at 0x1DDB8, `32 0E
// "FCurrentThread" 04 20 00 2D 02 0D 0C`, whose second value (771) is its symbol number. The
// member writes the declaration in its class; before, the record wrote "TThread.FCurrentThread:
// TThread;" under a threadvar heading, which no Pascal parser takes. A qualified record that
// no member names stays a comment.
TEST(ThreadVarDeclareParserTest, ClassThreadVarStandsInItsClass) {
  // Types 1 Integer, 2 Boolean, 3 'G' and 4 'F' of TX; symbols 1 System, 2 Integer, 3 Boolean,
  // 4 the data record, 5 the record that no member names, then the member and the
  // declaration.
  UnitWriter writer = unitWithTypes();
  writer.threadVar({"TX.FCurrent", 0x42, 0x10, 0, 1}, 4);
  writer.threadVar({"TY.FLost", 0x42, 0x10, 0, 2}, 1);
  writer.classType(4, 0).classBody({});
  writer.memberWith(0x32, "FCurrent", 2, 0x10, {4, 4}).u8(0x63);
  writer.typeDeclaration("TX", 0x40, 4).endOfUnit();
  const Lines plain = plainLines(writer.data());
  const auto has = [](const Lines &lines, std::string_view text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(has(plain, "    class threadvar FCurrent: TX;"));
  EXPECT_TRUE(has(plain, "// class threadvar TY.FLost: Integer"));
  EXPECT_FALSE(has(plain, "threadvar"));
  EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const std::string &line) {
    return line.find("TX.FCurrent") != std::string::npos;
  }));
  const Lines debug = test::splitLines(test::convert(writer.data()).text);
  EXPECT_TRUE(std::any_of(debug.begin(), debug.end(), [](const std::string &line) {
    return line.find("// class threadvar TX.FCurrent: flag1: $42, flag2: $10,") !=
           std::string::npos;
  }));
}

} // namespace
} // namespace unitrev
