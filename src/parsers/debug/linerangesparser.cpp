#include "parsers/debug/linerangesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void LineRangesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // The count is not trusted for memory: the list grows as items are actually read, and a
  // count past the data ends in the reader's error.
  const std::uint64_t count = reader.readPackedUInt();
  for (std::uint64_t i = 0; i < count; ++i) {
    LineRangeItem item;
    item.startLine = reader.readPackedUInt();
    item.lineCount = reader.readPackedUInt();
    item.fileIndex = reader.readPackedUInt();
    items.push_back(item);
  }
}

DcuStringArray LineRangesParser::text() const {
  DcuStringArray lines;
  lines.addLine("LineRanges(StartLine LineCount: FileName)");
  for (const LineRangeItem &item : items)
    lines.addLine(fmt::format("{} {}: {}", item.startLine, item.lineCount,
                              reader().sourceFileName(static_cast<std::uint32_t>(item.fileIndex))));
  return lines;
}

} // namespace unitrev
