/*
 * Keeps the line ranges as packed bytes and decodes them again on each pass that writes them out.
 */
#include "parsers/debug/linerangesparser.hpp"

#include <fmt/format.h>

#include "parsers/debug/filesbynumber.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

void LineRangesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  items.readCounted(reader);
}

void LineRangesParser::writeLines(const LineSink &sink) const {
  sink("LineRanges(StartLine LineCount: FileName)");
  // Returning here spares an empty table the sort of the unit's files that the lookup below starts
  // with.
  if (items.empty())
    return;
  const FilesByNumber files(reader().sourceFiles);
  for (const LineRangeItem &item : items)
    sink(fmt::format("{} {}: {}", item.startLine, item.lineCount,
                     files.name(static_cast<std::uint32_t>(item.fileIndex))));
}

} // namespace unitrev
