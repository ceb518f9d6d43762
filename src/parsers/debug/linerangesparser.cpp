#include "parsers/debug/linerangesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void LineRangesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  reader.readCounted([&] {
    items.push_back({reader.readPackedUInt(), reader.readPackedUInt(), reader.readPackedUInt()});
  });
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
