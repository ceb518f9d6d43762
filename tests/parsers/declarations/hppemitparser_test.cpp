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
  std::uint8_t placement;
  const char *line;
};

const EmitCase kCases[] = {
    {"typedef", "typedef Classes::TStrings TLMDWideStrings;", 0,
     "{$HPPEMIT 'typedef Classes::TStrings TLMDWideStrings;'}"},
    // A quote in the text is doubled inside the literal.
    {"quote", "#pragma link \"x\" // it's", 0, "{$HPPEMIT '#pragma link \"x\" // it''s'}"},
    // An empty text is an empty literal, not a missing one.
    {"empty", "", 0, "{$HPPEMIT ''}"},
    // Placement 1 (Types.dcu, the inline methods of TRect) goes to the end of the header;
    // read as a packed value, it took the length byte with it and lost the record's frame.
    {"end", "    {", 1, "{$HPPEMIT END '    {'}"},
    // A placement of no known meaning is kept in a comment, also in plain mode.
    {"unknown placement", "x", 2, "{$HPPEMIT 'x'} // placement: 2"},
};

TEST(HppEmitParserTest, InterfaceDirective) {
  for (const EmitCase &c : kCases) {
    SCOPED_TRACE(c.what);
    const auto bytes = UnitWriter()
                           .header()
                           .sourceFile("H.pas", 0)
                           .hppEmit(c.text, c.placement)
                           .endOfUnit()
                           .data();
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
                         .hppEmit("#pragma link \"h.obj\"", 1)
                         .endOfUnit()
                         .data();
  test::ParsedUnit unit(bytes);
  ASSERT_EQ(unit->declarations.size(), 1u);
  const auto *emit = dynamic_cast<const HppEmitParser *>(unit->declarations.front());
  ASSERT_NE(emit, nullptr);
  EXPECT_EQ(emit->placement, 1u);
  EXPECT_EQ(emit->bytes.size(), 20u);
  // No symbol number: fixups after it would name the wrong records.
  EXPECT_TRUE(unit->symbols.empty());
  EXPECT_EQ(emit->text().lines(), Lines{"{$HPPEMIT END '#pragma link \"h.obj\"'} // placement: 1"});
  // A length past the data fails in the reader, at the text's first byte.
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0xA0).u8(0).packedUInt(9).text("ab").data()),
            "Unit data ends early: 9 bytes needed at $14, 2 left.");
}

} // namespace
} // namespace unitrev
