#include "parsers/code/codelinesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void CodeLinesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // The list grows as items are actually read; a count past the data ends in the reader's
  // error.
  const std::uint64_t count = reader.readPackedUInt();
  for (std::uint64_t i = 0; i < count; ++i) {
    CodeLineItem item;
    item.lineNo = reader.readPackedUInt();
    item.codeOffset = reader.readPackedUInt();
    items.push_back(item);
  }
}

DcuStringArray CodeLinesParser::text() const {
  DcuStringArray lines;
  lines.addLine("CodeLines(LineNo: CodeOffset)");
  for (const CodeLineItem &item : items)
    lines.addLine(fmt::format("{}: ${:08X}", item.lineNo, item.codeOffset));
  return lines;
}

} // namespace unitrev
