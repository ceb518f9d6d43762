// Layout list node (tag 0xA1) after record types: four pu values, pu n and n pu labels (the
// case labels of one variant part), then nested nodes (each an 0xA1 with its own values and
// nodes), then the byte 0xA2 that closes the node. A list of nodes ends with a lone 0xA2
// (layoutendparser.hpp). The meaning of the four values is not known.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

inline constexpr std::uint8_t kLayoutNodeTag = 0xA1;
inline constexpr std::uint8_t kLayoutEndTag = 0xA2;

class LayoutNodeParser : public BaseParser {
public:
  struct Node {
    std::array<std::uint64_t, 4> values{};
    std::vector<std::uint64_t> labels;
    // 0 for this record's own node, 1 for the nodes in it, and so on.
    std::uint32_t depth = 0;
  };

  // Reads the node and every node nested in it, without recursion, up to its closing 0xA2.
  void parse(DcuParser &reader) override;
  // In debug mode, for the annotation table: the raw values, nested nodes in brackets.
  DcuStringArray text() const override;

  // This node first, then the nested ones in record order.
  std::vector<Node> nodes;
};

} // namespace unitrev
