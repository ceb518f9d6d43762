/*
 * Reads the counted pairs that follow the base parser's part and lists them under a header,
 * offsets as eight hexadecimal digits.
 */
#include "parsers/code/codelinesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void CodeLinesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  items.readCounted(reader);
}

void CodeLinesParser::writeLines(const LineSink &sink) const {
  sink("CodeLines(LineNo: CodeOffset)");
  for (const CodeLineItem &item : items)
    sink(fmt::format("{}: ${:08X}", item.lineNo, item.codeOffset));
}

} // namespace unitrev
