#include "parsers/code/fixupsparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void FixupsParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  std::uint64_t codeOffset = 0;
  reader.readCounted([&] {
    codeOffset += reader.readPackedUInt(); // wraps around like the compiler's own sum
    const std::uint8_t flag = reader.readUInt8();
    const FixupItem item{codeOffset, flag, reader.readPackedUInt()};
    items.push_back(item);
    byOffset.insert_or_assign(item.codeOffset, item);
    if (item.marksStart())
      starts.emplace(item.symbolIndex, item.codeOffset);
  });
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
