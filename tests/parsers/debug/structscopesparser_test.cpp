#include "parsers/debug/structscopesparser.hpp"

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

constexpr const char *kHeader = "Type: Variable Offset LineStart, LineCount";

struct StructScopeCase {
  const char *what;
  std::vector<UnitWriter::StructScopeRow> rows;
  Lines expected;
};

const StructScopeCase kCases[] = {
    {"no items", {}, {kHeader}},
    // Each field in its own place: a swap of two reads shows here.
    {"one item", {{1, 2, 3, 4, 5}}, {kHeader, "1: 2 3 4 5"}},
    // Multi-byte packed forms in the middle of an item keep the following fields aligned.
    {"wide values",
     {{300, 70000, 0x12345678, 0, 1}, {0, 0, 0, 0, 0}},
     {kHeader, "300: 70000 305419896 0 1", "0: 0 0 0 0"}},
};

TEST(StructScopesParserTest, ItemsAndText) {
  for (const StructScopeCase &c : kCases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(UnitWriter().header().structScopes(c.rows).endOfUnit().data());
    ASSERT_NE(unit->structScopes, nullptr);
    ASSERT_EQ(unit->structScopes->items.size(), c.rows.size());
    EXPECT_EQ(unit->structScopes->text().lines(), c.expected);
  }
  ParsedUnit unit(UnitWriter().header().structScopes({{1, 2, 3, 4, 5}}).endOfUnit().data());
  const StructScopeItem &item = unit->structScopes->items.front();
  EXPECT_EQ(item.type, 1u);
  EXPECT_EQ(item.variable, 2u);
  EXPECT_EQ(item.offset, 3u);
  EXPECT_EQ(item.lineStart, 4u);
  EXPECT_EQ(item.lineCount, 5u);
}

TEST(StructScopesParserTest, ItemCutShortFails) {
  // The item's fifth value is missing at 0x17.
  EXPECT_EQ(
      test::parseError(UnitWriter().header().u8(0x92).packedUInt(1).bytes({2, 4, 6, 8}).data()),
      "Unit data ends early: 1 bytes needed at $17, 0 left.");
}

} // namespace
} // namespace unitrev
