#include "parsers/declarations/absolutedeclareparser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;
using Lines = std::vector<std::string>;

// System 1, Integer 2, Base 3, Alias 4; the value of Alias is the test's.
std::vector<std::uint8_t> absoluteUnit(std::int64_t value = 3) {
  return UnitWriter()
      .header()
      .sourceFile("A.pas", 0)
      .uses(0x64, {"System"}, {{0x66, "Integer"}})
      .variable({"Base", 0x40, 0, 0, 1}, 1)
      .absoluteVariable({"Alias", 0x40, 0, 0, 2}, 1, value)
      .endOfUnit()
      .data();
}

struct OverlayCase {
  const char *what;
  std::int64_t value;
  const char *line;
};

const OverlayCase kOverlayCases[] = {
    {"names a variable", 3, "  Alias: Integer absolute Base;"},
    // A value that names no variable must not become a guessed name.
    {"names an import", 2, "  Alias: Integer;"},
    {"past the symbols", 99, "  Alias: Integer;"},
    {"zero", 0, "  Alias: Integer;"},
    // A variable cannot overlay itself.
    {"names itself", 4, "  Alias: Integer;"},
};

TEST(AbsoluteDeclareParserTest, OverlaidVariableOnlyWhenNamed) {
  for (const OverlayCase &c : kOverlayCases) {
    SCOPED_TRACE(c.what);
    const Lines plain =
        test::splitLines(test::convert(absoluteUnit(c.value), test::testSettings(false)).text);
    const auto at = std::find(plain.begin(), plain.end(), "var");
    ASSERT_NE(at, plain.end());
    EXPECT_EQ(Lines(at, at + 3), (Lines{"var", "  Base: Integer;", c.line}));
  }
  // Debug mode shows the raw value and the kind.
  const std::string debug = test::convert(absoluteUnit(99), test::testSettings(true)).text;
  EXPECT_NE(debug.find("  Alias: Integer{ flag1: $40, flag2: $0, flag3: $0, hash: $2, "
                       "type index: 1, offset: $63, absolute };"),
            std::string::npos);
}

TEST(AbsoluteDeclareParserTest, TakesASymbolNumber) {
  test::ParsedUnit unit(absoluteUnit());
  // System 1, Integer 2, Base 3, Alias 4: a missing number would shift every later fixup.
  ASSERT_EQ(unit->symbols.highest(), 4u);
  EXPECT_EQ(unit->symbolName(4), "Alias");
}

} // namespace
} // namespace unitrev
