#include "parsers/debug/symbolinfosparser.hpp"

#include <algorithm>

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
    item.firstLine = static_cast<std::uint32_t>(lineNumbers_.size());
    // Each number takes a byte at least, so the count of a unit's numbers fits 32 bits.
    for (std::uint64_t line = 0; line < lineCount; ++line)
      lineNumbers_.push_back(reader.readPackedUInt());
    item.lineCount = static_cast<std::uint32_t>(lineNumbers_.size() - item.firstLine);
    items.push_back(item);
  }
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].member == 0)
      ownItems_.emplace_back(items[i].symbolIndex, i);
  std::ranges::sort(ownItems_);
  constexpr std::uint64_t kUnitSymbol = 1;
  const auto unitItem = std::ranges::find(items, kUnitSymbol, &SymbolInfoItem::symbolIndex);
  if (unitItem == items.end() || unitItem->lineCount == 0)
    return;
  const std::uint64_t headingLine = lineNumbers(*unitItem).front();
  for (const SymbolInfoItem &item : items)
    if (item.symbolIndex != kUnitSymbol && item.lineCount != 0 &&
        lineNumbers(item).front() == headingLine)
      compilerDeclared_.push_back(item.symbolIndex);
  std::ranges::sort(compilerDeclared_);
}

const SymbolInfoItem *SymbolInfosParser::ownItem(std::uint64_t symbol) const {
  const auto found = std::ranges::lower_bound(ownItems_, std::pair(symbol, std::size_t{0}));
  return found != ownItems_.end() && found->first == symbol ? &items[found->second] : nullptr;
}

std::uint64_t SymbolInfosParser::declarationLine(std::uint64_t symbol) const {
  const SymbolInfoItem *item = ownItem(symbol);
  return item != nullptr && item->lineCount != 0 ? lineNumbers(*item).front() : 0;
}

std::uint64_t SymbolInfosParser::lastLine(std::uint64_t symbol) const {
  const SymbolInfoItem *item = ownItem(symbol);
  return item != nullptr && item->lineCount != 0 ? lineNumbers(*item).back() : 0;
}

void SymbolInfosParser::writeLines(const LineSink &sink) const {
  sink("Symbol Info: (SymbolIndex SymbolName Member Define [LineNos])");
  for (const SymbolInfoItem &item : items)
    sink(fmt::format(FMT_COMPILE("{} {} {} {} [{}]"), item.symbolIndex,
                     reader().symbolName(item.symbolIndex), item.member, item.define,
                     fmt::join(lineNumbers(item), ", ")));
}

std::optional<DebugTable::Shape> SymbolInfosParser::knownShape() const {
  return symbolNamedShape(reader(), items,
                          [](const SymbolInfoItem &item) { return item.symbolIndex; });
}

} // namespace unitrev
