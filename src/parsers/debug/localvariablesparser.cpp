/*
 * Keeps the local-variable items as packed bytes and decodes them anew on each walk, looking up
 * symbol names only when the lines or their shape are wanted.
 */
#include "parsers/debug/localvariablesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void LocalVariablesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  items.readCounted(reader);
}

void LocalVariablesParser::writeLines(const LineSink &sink) const {
  sink("Local Variables: (SymbolIndex SymbolName Offset StackFrame)");
  for (const LocalVariableItem &item : items)
    sink(fmt::format("{} {} {} {}", item.symbolIndex, reader().symbolName(item.symbolIndex),
                     item.offset, item.stackFrame));
}

// The other fields are numbers, so only names are searched for a "}"; three items give a line
// count of 4.
std::optional<DebugTable::Shape> LocalVariablesParser::knownShape() const {
  return symbolNamedShape(reader(), items,
                          [](const LocalVariableItem &item) { return item.symbolIndex; });
}

} // namespace unitrev
