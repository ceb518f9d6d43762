/*
 * Reads one case of a variant part with the cases nested in it into a flat list, using a depth
 * counter in place of recursion. The finished node is handed to the record type read last, which
 * gets this parser itself and not a copy. The debug text rebuilds the nesting from the stored
 * depths.
 */
#include "parsers/declarations/layoutnodeparser.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "parsers/declarations/debugnote.hpp"
#include "parsers/types/recorddefineparser.hpp"

namespace unitrev {

void LayoutNodeParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  std::uint32_t depth = 0;
  for (;;) {
    Node node;
    node.depth = depth;
    for (std::uint64_t *value :
         {&node.endOffset, &node.tagField, &node.firstField, &node.fieldCount})
      *value = reader.readPackedUInt();
    reader.readCounted([&] { node.labels.push_back(reader.readPackedInt()); });
    nodes.push_back(std::move(node));
    // After a node's values: its nested nodes, then the byte that closes it.
    for (;;) {
      // With A holding only B, the bytes run A, 0xA1, B, 0xA2, 0xA2: B gets depth 1, the first
      // 0xA2 returns to 0 and the second ends the record.
      const std::uint8_t tag = reader.readUInt8();
      if (tag == kLayoutNodeTag) {
        ++depth;
        break;
      }
      if (tag != kLayoutEndTag)
        throw DcuException(fmt::format("Unknown command in a layout list: ${:02X}@${:X}", tag,
                                       reader.position() - 1));
      if (depth == 0) {
        if (auto *record = dynamic_cast<RecordDefineParser *>(
                reader.types.empty() ? nullptr : reader.types.back()))
          record->addVariantCase(this);
        return;
      }
      --depth;
    }
  }
}

DcuStringArray LayoutNodeParser::text() const {
  std::string note = "layout node";
  std::uint32_t open = 0;
  for (const Node &node : nodes) {
    // Closes the nodes that do not contain this one: depths 0, 1, 1 give [A [B] [C]].
    for (; open > node.depth; --open)
      note += ']';
    note +=
        fmt::format(" [end {} tag field {} first field {} fields {} labels {}", node.endOffset,
                    node.tagField, node.firstField, node.fieldCount, fmt::join(node.labels, ", "));
    open = node.depth + 1;
  }
  for (; open > 0; --open)
    note += ']';
  return debugNoteText(reader(), note);
}

} // namespace unitrev
