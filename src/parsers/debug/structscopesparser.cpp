#include "parsers/debug/structscopesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void StructScopesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  reader.readCounted([&] {
    items.push_back({reader.readPackedUInt(), reader.readPackedUInt(), reader.readPackedUInt(),
                     reader.readPackedUInt(), reader.readPackedUInt()});
  });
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
