#include "parsers/debug/localvariablesparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void LocalVariablesParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  reader.readCounted([&] {
    items.push_back({reader.readPackedUInt(), reader.readPackedUInt(), reader.readPackedInt()});
  });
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
