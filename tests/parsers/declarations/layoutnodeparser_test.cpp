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
  // The form of a variant record: a node holding two nodes, each closed by 0xA2, then the
  // node's own 0xA2 and the list's end. Reading one node too few or too many loses the frame.
  const auto bytes = UnitWriter()
                         .header()
                         .layoutNode({2, 0, 0, 1, 1, 0})
                         .u8(0xA2)
                         .layoutNode({28, 0, 2, 0, 1, 1})
                         .layoutNode({16, 3, 3, 3, 1, 2})
                         .u8(0xA2)
                         .layoutNode({28, 3, 6, 4, 1, 23})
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
  EXPECT_EQ(second->nodes[2].values[3], 4u);
  EXPECT_EQ(second->nodes[2].labels, std::vector<std::uint64_t>{23});
  EXPECT_EQ(first->text().lines(), Lines{"// layout node [2 0 0 1 labels 0]"});
  EXPECT_EQ(second->text().lines(),
            Lines{"// layout node [28 0 2 0 labels 1 [16 3 3 3 labels 2] [28 3 6 4 labels 23]]"});
  EXPECT_EQ(unit->annotations[2]->text().lines(), Lines{"// end of layout list"});
  ParsedUnit plain(bytes, test::testSettings(false));
  EXPECT_TRUE(plain->annotations[1]->text().empty());
  EXPECT_TRUE(plain->symbols.empty());
}

// A node holds four values and a counted list of case labels (WinSpool.dcu $107EE: labels 4
// and 5): read as six fixed values, the second label was taken for a command.
TEST(LayoutNodeParserTest, NodesHoldACountedListOfLabels) {
  const auto bytes = UnitWriter()
                         .header()
                         .layoutNode({8, 2, 4, 1, 2, 4, 5})
                         .u8(0xA2)
                         .layoutNode({8, 2, 2, 1, 0})
                         .u8(0xA2)
                         .endOfUnit()
                         .data();
  ParsedUnit unit(bytes);
  ASSERT_EQ(unit->annotations.size(), 2u);
  const auto *node = dynamic_cast<const LayoutNodeParser *>(unit->annotations[0]);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->nodes.at(0).labels, (std::vector<std::uint64_t>{4, 5}));
  EXPECT_EQ(unit->annotations[1]->text().lines(), Lines{"// layout node [8 2 2 1]"});
}

TEST(LayoutNodeParserTest, BadBytesFail) {
  // Any other byte after a node's values is not a node boundary.
  EXPECT_EQ(test::parseError(UnitWriter().header().layoutNode({1, 2, 3, 4, 1, 6}).u8(0x63).data()),
            "Unknown command in a layout list: $63@$18");
  // A node that is never closed runs into the end of the data.
  EXPECT_EQ(test::parseError(UnitWriter().header().layoutNode({1, 2, 3, 4, 1, 6}).data()),
            "Unit data ends early: 1 bytes needed at $18, 0 left.");
}

} // namespace
} // namespace unitrev
