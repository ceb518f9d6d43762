#include "parsers/declarations/genericcontextparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/declarations/genericparametersparser.hpp"
#include "parsers/types/nestedtypememberparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;

struct ContextCase {
  const char *what;
  std::vector<std::uint8_t> body; // after the tag byte
  const char *note;
};

TEST(GenericContextParserTest, SubKinds) {
  const ContextCase cases[] = {
      // a, then a counted list: reading the count as a plain value would lose the frame.
      {"list",
       UnitWriter().u8(0xA7).packedUInt(19).packedUInt(2).packedUInt(15).packedUInt(200).data(),
       "// generic context $A7: 19 2 15 200"},
      {"one value", UnitWriter().u8(0xA8).packedUInt(6500).data(), "// generic context $A8: 6500"},
      {"parameter list", UnitWriter().genericParameters({{"T", 91}}).data(),
       "// generic context $A6: generic parameters <T { flag1: $0, flag2: $0, flag3: $0, "
       "type index: 91 }>"},
  };
  for (const ContextCase &c : cases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(UnitWriter().header().u8(0xA5).bytes(c.body).endOfUnit().data());
    ASSERT_EQ(unit->annotations.size(), 1u);
    EXPECT_EQ(unit->annotations[0]->text().lines(), Lines{c.note});
  }
}

TEST(GenericContextParserTest, UnknownKindFails) {
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0xA5).u8(0xA9).data()),
            "Unknown generic context kind: $A9@$12");
}

TEST(GenericParametersParserTest, ParametersTakeSymbolNumbers) {
  const auto bytes = UnitWriter()
                         .header()
                         .genericParameters({{"TKey", 5}, {"TValue", 6}})
                         .variable({"After"}, 5)
                         .endOfUnit()
                         .data();
  ParsedUnit unit(bytes);
  // Each parameter takes a number before the records after the list.
  ASSERT_EQ(unit->symbols.highest(), 3u);
  EXPECT_EQ(unit->symbolName(1), "TKey");
  EXPECT_EQ(unit->symbolName(2), "TValue");
  EXPECT_EQ(unit->symbolName(3), "After");
  const auto *list = dynamic_cast<const GenericParametersParser *>(unit->annotations.at(0));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->parameters.size(), 2u);
  EXPECT_EQ(list->parameters[1]->typeIndex, 6u);
  // Any record but '*' inside the list is refused with its offset.
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0xA6).u8(0x2C).data()),
            "Unknown command in a generic parameter list: $2C@$12");
}

// A generic instance inside a generic routine names the routine's T by an 0xA3 entry
// (AsyncCalls.dcu: A6 A3 01 11 63, symbol 1088). Read as a parameter it would stop the
// unit; numbered, it would shift every later symbol.
TEST(GenericParametersParserTest, ReferencesToEarlierParametersTakeNoNumber) {
  const auto bytes = UnitWriter()
                         .header()
                         .genericParameters({{"T", 5}})
                         .u8(0xA6)
                         .u8(0xA3)
                         .packedUInt(1)
                         .u8(0x63)
                         .variable({"After"}, 5)
                         .endOfUnit()
                         .data();
  ParsedUnit unit(bytes);
  ASSERT_EQ(unit->symbols.highest(), 2u);
  EXPECT_EQ(unit->symbolName(2), "After");
  const auto *list = dynamic_cast<const GenericParametersParser *>(unit->annotations.at(1));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->parameters.empty());
  EXPECT_EQ(list->references, std::vector<std::uint64_t>{1});
  EXPECT_EQ(list->text().lines(), Lines{"// generic parameters <symbol 1>"});
}

} // namespace
} // namespace unitrev
