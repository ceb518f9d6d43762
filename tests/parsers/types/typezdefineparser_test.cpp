#include "parsers/types/typezdefineparser.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Types 1 "TList`1", 2 "TDictionary`2", 3 "TPoint" and 4 "TObject" of System, 5 the 'Z',
// 6 a range that a declaration names "TPointList".
struct GenericCase {
  const char *fault;
  std::uint64_t generic;
  std::vector<std::uint64_t> arguments;
  std::uint64_t instance;
  const char *text;
};

ParsedUnit genericUnit(const GenericCase &c, bool debug) {
  UnitWriter writer;
  writer.header().uses(
      'd', {"System"},
      {{'f', "TList`1"}, {'f', "TDictionary`2"}, {'f', "TPoint"}, {'f', "TObject"}});
  writer.genericInstanceType(c.generic, c.arguments, c.instance)
      .range('D', 0, 9)
      .typeDeclaration("TPointList", 0x40, 6)
      .endOfUnit();
  return ParsedUnit(writer.data(), test::testSettings(debug));
}

// A 'Z' is the generic with its arguments that declarations name (result types were Unknown).
TEST(TypeZDefineParserTest, NamesTheInstanceOrTheGenericWithItsArguments) {
  const GenericCase cases[] = {
      // The instance's declared name is the name the unit gives it.
      {"named instance", 1, {3}, 6, "TPointList"},
      // Without a declared instance, the generic's name holds the arguments.
      {"anonymous instance", 1, {3}, 0, "TList<TPoint>"},
      {"two arguments", 2, {3, 4}, 0, "TDictionary<TPoint, TObject>"},
      // A count in the name that the arguments contradict, or a name without a count, or no
      // generic at all: nothing to state.
      {"count contradicts the name", 1, {3, 4}, 0, "Unknown"},
      {"no generic name", 4, {3}, 0, "Unknown"},
      {"no generic", 0, {3}, 0, "Unknown"},
      // Pointing at itself must not recurse.
      {"itself as the instance", 1, {3}, 5, "TList<TPoint>"},
  };
  for (const GenericCase &c : cases) {
    SCOPED_TRACE(c.fault);
    ParsedUnit unit = genericUnit(c, false);
    // The 'Z' takes one type number, and its body is read to its end.
    ASSERT_EQ(unit->types.size(), 6u);
    EXPECT_EQ(unit->typeDefinition(5), c.text);
  }
}

TEST(TypeZDefineParserTest, RawFieldsInDebugMode) {
  ParsedUnit unit = genericUnit({"", 2, {3, 4}, 6, ""}, true);
  const auto *instance = dynamic_cast<const TypeZDefineParser *>(unit->typeAt(5));
  ASSERT_NE(instance, nullptr);
  DcuStringArray lines;
  instance->writeDebugLines(lines);
  EXPECT_EQ(lines.lines(),
            std::vector<std::string>{"// generic instance: dataSize: $0, size: 4, extra: $0, "
                                     "dataOffset: $0, value1: 0, generic: 2, arguments: [3, 4], "
                                     "instance: 6"});
}

} // namespace
} // namespace unitrev
