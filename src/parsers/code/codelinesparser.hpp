// Code lines record (tag 0x90): source line numbers paired with code offsets, shown only in
// the debug tables. Layout after the tag byte: pu count, then count entries of pu lineNo and
// pu codeOffset, both as stored (no running sum).
#pragma once

#include <cstdint>

#include "parsers/debug/debugtable.hpp"
#include "parsers/debug/packeditems.hpp"
#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct CodeLineItem {
  std::uint64_t lineNo = 0;
  std::uint64_t codeOffset = 0;

  static CodeLineItem read(ByteReader &reader) {
    return {reader.readPackedUInt(), reader.readPackedUInt()};
  }
};

class CodeLinesParser : public BaseParser, public DebugTable {
public:
  void parse(DcuParser &reader) override;
  // The table's header line, then "lineNo: $codeOffset" per item.
  void writeLines(const LineSink &sink) const override;
  // Numbers only: no line holds a "}".
  std::optional<Shape> knownShape() const override { return Shape{1 + items.size(), false}; }
  DcuStringArray text() const override { return tableText(); }

  PackedItems<CodeLineItem> items;
};

} // namespace unitrev
