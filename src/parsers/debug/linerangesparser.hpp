// Line-range table (tag 0x91): which source lines, in which source file, the code comes from.
// Layout after the tag byte: pu count, then count items of pu startLine, pu lineCount and
// pu fileIndex (the number of a source-file record).
#pragma once

#include <cstdint>

#include "parsers/debug/debugtable.hpp"
#include "parsers/debug/packeditems.hpp"
#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct LineRangeItem {
  std::uint64_t startLine = 0;
  std::uint64_t lineCount = 0;
  std::uint64_t fileIndex = 0;

  static LineRangeItem read(ByteReader &reader) {
    return {reader.readPackedUInt(), reader.readPackedUInt(), reader.readPackedUInt()};
  }
};

class LineRangesParser : public BaseParser, public DebugTable {
public:
  void parse(DcuParser &reader) override;
  // The table's header line, then "startLine lineCount: file name" per item.
  void writeLines(const LineSink &sink) const override;
  DcuStringArray text() const override { return tableText(); }

  PackedItems<LineRangeItem> items;
};

} // namespace unitrev
