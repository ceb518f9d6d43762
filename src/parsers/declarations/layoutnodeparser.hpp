// Layout list node (tag 0xA1) after a record type: one case of the record's variant part.
// Members are named by their number: the place in the record's members from 1, but 0 for the
// first member. pu endOffset (where the case's fields end), pu tagField (the number of the
// member after the part's tag field; 0 when the part has no tag field), pu firstField (the
// number of the case's first member, or for a case without fields of the member after it),
// pu fieldCount (the fields of the case itself, without the tag field of a part nested in
// it), pu n and the n case labels (ps each), then the nodes of the variant part nested in
// the case (each an 0xA1 with its own values and nodes), then the byte 0xA2 that closes the
// node. The list of a record's cases ends with a lone 0xA2 (layoutendparser.hpp).
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

inline constexpr std::uint8_t kLayoutNodeTag = 0xA1;
inline constexpr std::uint8_t kLayoutEndTag = 0xA2;

class LayoutNodeParser : public BaseParser {
public:
  struct Node {
    std::uint64_t endOffset = 0;
    std::uint64_t tagField = 0;
    std::uint64_t firstField = 0;
    std::uint64_t fieldCount = 0;
    std::vector<std::int64_t> labels;
    // 0 for this record's own node, 1 for the nodes in it, and so on.
    std::uint32_t depth = 0;
  };

  // Reads the node and every node nested in it, without recursion, up to its closing 0xA2,
  // and joins the cases of the record type just before, while its list is open.
  void parse(DcuParser &reader) override;
  // In debug mode, for the annotation table: the raw values, nested nodes in brackets.
  DcuStringArray text() const override;

  // This node first, then the nested ones in record order.
  std::vector<Node> nodes;
};

} // namespace unitrev
