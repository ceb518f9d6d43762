#include "parsers/declarations/hppemitparser.hpp"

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

struct EmitCase {
  const char *what;
  const char *text;
  const char *line;
};

const EmitCase kCases[] = {
    {"typedef", "typedef Classes::TStrings TLMDWideStrings;",
     "{$HPPEMIT 'typedef Classes::TStrings TLMDWideStrings;'}"},
    // A quote in the text is doubled inside the literal.
    {"quote", "#pragma link \"x\" // it's", "{$HPPEMIT '#pragma link \"x\" // it''s'}"},
    // An empty text is an empty literal, not a missing one.
    {"empty", "", "{$HPPEMIT ''}"},
    // A "}" in the text would end the braces form early, quotes or not.
    {"closing brace", "struct X { int a; };", "(*$HPPEMIT 'struct X { int a; };'*)"},
};

TEST(HppEmitParserTest, InterfaceDirective) {
  for (const EmitCase &c : kCases) {
    SCOPED_TRACE(c.what);
    const auto bytes =
        UnitWriter().header().sourceFile("H.pas", 0).hppEmit(c.text).endOfUnit().data();
    const Lines lines = test::splitLines(test::convert(bytes, test::testSettings(false)).text);
    const auto interface = std::find(lines.begin(), lines.end(), "interface");
    const auto implementation = std::find(lines.begin(), lines.end(), "implementation");
    const auto at = std::find(lines.begin(), lines.end(), c.line);
    ASSERT_NE(at, lines.end());
    EXPECT_GT(at - interface, 0);
    EXPECT_LT(at - implementation, 0);
  }
}

TEST(HppEmitParserTest, FramingAndDebugValue) {
  const auto bytes = UnitWriter()
                         .header()
                         .sourceFile("H.pas", 0)
                         .hppEmit("#pragma link \"h.obj\"", 3)
                         .endOfUnit()
                         .data();
  test::ParsedUnit unit(bytes);
  ASSERT_EQ(unit->declarations.size(), 1u);
  const auto *emit = dynamic_cast<const HppEmitParser *>(unit->declarations.front());
  ASSERT_NE(emit, nullptr);
  EXPECT_EQ(emit->firstValue, 3u);
  EXPECT_EQ(emit->bytes.size(), 20u);
  // No symbol number: fixups after it would name the wrong records.
  EXPECT_TRUE(unit->symbols.empty());
  EXPECT_EQ(emit->text().lines(), Lines{"{$HPPEMIT '#pragma link \"h.obj\"'} // first value: 3"});
  // A length past the data fails in the reader, at the text's first byte.
  EXPECT_EQ(test::parseError(
                UnitWriter().header().u8(0xA0).packedUInt(0).packedUInt(9).text("ab").data()),
            "Unit data ends early: 9 bytes needed at $14, 2 left.");
}

} // namespace
} // namespace unitrev
