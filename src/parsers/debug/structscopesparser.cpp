#include "parsers/debug/structscopesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void StructScopesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // Grown item by item: a count past the data ends in the reader's error.
  const std::uint64_t count = reader.readPackedUInt();
  for (std::uint64_t i = 0; i < count; ++i) {
    StructScopeItem item;
    item.type = reader.readPackedUInt();
    item.variable = reader.readPackedUInt();
    item.offset = reader.readPackedUInt();
    item.lineStart = reader.readPackedUInt();
    item.lineCount = reader.readPackedUInt();
    items.push_back(item);
  }
}

DcuStringArray StructScopesParser::text() const {
  DcuStringArray lines;
  lines.addLine("Type: Variable Offset LineStart, LineCount");
  for (const StructScopeItem &item : items)
    lines.addLine(fmt::format("{}: {} {} {} {}", item.type, item.variable, item.offset,
                              item.lineStart, item.lineCount));
  return lines;
}

} // namespace unitrev
