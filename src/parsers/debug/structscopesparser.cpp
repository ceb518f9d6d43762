/*
 * Keeps the scope items packed and prints their raw numbers without looking up any names, so the
 * shape of the table follows from the item count alone.
 */
#include "parsers/debug/structscopesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void StructScopesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  items.readCounted(reader);
}

void StructScopesParser::writeLines(const LineSink &sink) const {
  sink("Type: Variable Offset LineStart, LineCount");
  for (const StructScopeItem &item : items)
    sink(fmt::format("{}: {} {} {} {}", item.type, item.variable, item.offset, item.lineStart,
                     item.lineCount));
}

} // namespace unitrev
