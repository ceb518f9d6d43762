#include "parsers/code/fixupsparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void FixupsParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // The count is not trusted for memory: the lists grow as items are actually read, and a
  // count past the data ends in the reader's error.
  const std::uint64_t count = reader.readPackedUInt();
  std::uint64_t codeOffset = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    FixupItem item;
    codeOffset += reader.readPackedUInt(); // wraps around like the compiler's own sum
    item.codeOffset = codeOffset;
    item.flag = reader.readUInt8();
    item.symbolIndex = reader.readPackedUInt();
    items.push_back(item);
    byOffset.insert_or_assign(item.codeOffset, item);
  }
}

DcuStringArray FixupsParser::text() const {
  DcuStringArray lines;
  lines.addLine("Fixups(CodeOffset: Flag SymbolIndex SymbolName)");
  for (const FixupItem &item : items)
    lines.addLine(fmt::format("${:08X}: ${:02X} {} {}", item.codeOffset, item.flag,
                              item.symbolIndex, reader().symbolName(item.symbolIndex)));
  return lines;
}

} // namespace unitrev
