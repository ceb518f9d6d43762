#include "parsers/declarations/layoutnodeparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/declarations/layoutendparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;

TEST(LayoutNodeParserTest, NestedNodes) {
  // The form of a variant record (synsock.dcu's TVarSin): a case, then a case holding two
  // nested cases, each closed by 0xA2, then the case's own 0xA2 and the list's end. Reading
  // one node too few or too many, or a fixed number of values in place of the labels after
  // their count, loses the frame.
  const auto bytes = UnitWriter()
                         .header()
                         .layoutNode({2, 0, 0, 1, {0}})
                         .u8(0xA2)
                         .layoutNode({28, 0, 2, 0, {1}})
                         .layoutNode({16, 3, 3, 3, {2}})
                         .u8(0xA2)
                         .layoutNode({28, 3, 6, 4, {23, 513, -1}})
                         .u8(0xA2)
                         .u8(0xA2)
                         .u8(0xA2)
                         .endOfUnit()
                         .data();
  ParsedUnit unit(bytes);
  ASSERT_EQ(unit->annotations.size(), 3u);
  const auto *first = dynamic_cast<const LayoutNodeParser *>(unit->annotations[0]);
  const auto *second = dynamic_cast<const LayoutNodeParser *>(unit->annotations[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(dynamic_cast<const LayoutEndParser *>(unit->annotations[2]), nullptr);
  ASSERT_EQ(second->nodes.size(), 3u);
  EXPECT_EQ(second->nodes[1].depth, 1u);
  EXPECT_EQ(second->nodes[2].fieldCount, 4u);
  EXPECT_EQ(second->nodes[2].labels, (std::vector<std::int64_t>{23, 513, -1}));
  EXPECT_EQ(first->text().lines(),
            Lines{"// layout node [end 2 tag field 0 first field 0 fields 1 labels 0]"});
  EXPECT_EQ(second->text().lines(),
            Lines{"// layout node [end 28 tag field 0 first field 2 fields 0 labels 1 [end 16 "
                  "tag field 3 first field 3 fields 3 labels 2] [end 28 tag field 3 first "
                  "field 6 fields 4 labels 23, 513, -1]]"});
  EXPECT_EQ(unit->annotations[2]->text().lines(), Lines{"// end of layout list"});
  ParsedUnit plain(bytes, test::testSettings(false));
  EXPECT_TRUE(plain->annotations[1]->text().empty());
  EXPECT_TRUE(plain->symbols.empty());
}

TEST(LayoutNodeParserTest, BadBytesFail) {
  // Any other byte after a node's labels is not a node boundary.
  EXPECT_EQ(test::parseError(UnitWriter().header().layoutNode({1, 2, 3, 4, {5}}).u8(0x63).data()),
            "Unknown command in a layout list: $63@$18");
  // A node that is never closed runs into the end of the data.
  EXPECT_EQ(test::parseError(UnitWriter().header().layoutNode({1, 2, 3, 4, {5}}).data()),
            "Unit data ends early: 1 bytes needed at $18, 0 left.");
  // A label count past the data fails in the reader too, without reserving for it.
  EXPECT_EQ(test::parseError(
                UnitWriter().header().u8(0xA1).bytes({0, 0, 0, 0}).packedUInt(1000000).data()),
            "Unit data ends early: 1 bytes needed at $19, 0 left.");
}

} // namespace
} // namespace unitrev
