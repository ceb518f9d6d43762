#include "parsers/debug/symbolinfosparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void SymbolInfosParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // Counts are not trusted for memory: lists grow as values are actually read.
  const std::uint64_t count = reader.readPackedUInt();
  reader.readPackedUInt(); // its meaning is unknown; it changes nothing in the items
  for (std::uint64_t i = 0; i < count; ++i) {
    SymbolInfoItem item;
    item.symbolIndex = reader.readPackedUInt();
    item.member = reader.readPackedUInt();
    const std::uint64_t lineCount = reader.readPackedUInt();
    item.define = reader.readPackedUInt();
    for (std::uint64_t line = 0; line < lineCount; ++line)
      item.lineNumbers.push_back(reader.readPackedUInt());
    items.push_back(std::move(item));
  }
}

DcuStringArray SymbolInfosParser::text() const {
  DcuStringArray lines;
  lines.addLine("Symbol Info: (SymbolIndex SymbolName Member Define [LineNos])");
  for (const SymbolInfoItem &item : items)
    lines.addLine(fmt::format(FMT_COMPILE("{} {} {} {} [{}]"), item.symbolIndex,
                              reader().symbolName(item.symbolIndex), item.member, item.define,
                              fmt::join(item.lineNumbers, ", ")));
  return lines;
}

} // namespace unitrev
