#include "parsers/debug/localvariablesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void LocalVariablesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // Grown item by item: a count past the data ends in the reader's error.
  const std::uint64_t count = reader.readPackedUInt();
  for (std::uint64_t i = 0; i < count; ++i) {
    LocalVariableItem item;
    item.symbolIndex = reader.readPackedUInt();
    item.offset = reader.readPackedUInt();
    item.stackFrame = reader.readPackedInt();
    items.push_back(item);
  }
}

DcuStringArray LocalVariablesParser::text() const {
  DcuStringArray lines;
  lines.addLine("Local Variables: (SymbolIndex SymbolName Offset StackFrame)");
  for (const LocalVariableItem &item : items)
    lines.addLine(fmt::format("{} {} {} {}", item.symbolIndex,
                              reader().symbolName(item.symbolIndex), item.offset, item.stackFrame));
  return lines;
}

} // namespace unitrev
