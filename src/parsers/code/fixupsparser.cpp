#include "parsers/code/fixupsparser.hpp"

#include <algorithm>
#include <fmt/compile.h>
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
  ordered.reserve(byOffset.size());
  for (const auto &entry : byOffset)
    ordered.push_back(entry.second);
  std::sort(ordered.begin(), ordered.end(),
            [](const FixupItem &a, const FixupItem &b) { return a.codeOffset < b.codeOffset; });
}

std::span<const FixupItem> FixupsParser::inRange(std::uint64_t start, std::uint64_t end) const {
  const auto byOffsetBelow = [](const FixupItem &item, std::uint64_t offset) {
    return item.codeOffset < offset;
  };
  const auto first = std::lower_bound(ordered.begin(), ordered.end(), start, byOffsetBelow);
  const auto last = std::lower_bound(first, ordered.end(), end, byOffsetBelow);
  return {first, last};
}

DcuStringArray FixupsParser::text() const {
  DcuStringArray lines;
  lines.addLine("Fixups(CodeOffset: Flag SymbolIndex SymbolName)");
  for (const FixupItem &item : items)
    lines.addLine(fmt::format(FMT_COMPILE("${:08X}: ${:02X} {} {}"), item.codeOffset, item.flag,
                              item.symbolIndex, reader().symbolName(item.symbolIndex)));
  return lines;
}

} // namespace unitrev
