#include "parsers/code/codelinesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void CodeLinesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  reader.readCounted(
      [&] { items.push_back({reader.readPackedUInt(), reader.readPackedUInt()}); });
}

DcuStringArray CodeLinesParser::text() const {
  DcuStringArray lines;
  lines.addLine("CodeLines(LineNo: CodeOffset)");
  for (const CodeLineItem &item : items)
    lines.addLine(fmt::format("{}: ${:08X}", item.lineNo, item.codeOffset));
  return lines;
}

} // namespace unitrev
