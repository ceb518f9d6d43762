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
    for (std::uint64_t line = 0; line < lineCount; ++line)
      item.lineNumbers.push_back(reader.readPackedUInt());
    items.push_back(std::move(item));
  }
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].member == 0)
      ownItems_.emplace_back(items[i].symbolIndex, i);
  std::ranges::sort(ownItems_);
  constexpr std::uint64_t kUnitSymbol = 1;
  const auto unitItem = std::ranges::find(items, kUnitSymbol, &SymbolInfoItem::symbolIndex);
  if (unitItem == items.end() || unitItem->lineNumbers.empty())
    return;
  const std::uint64_t headingLine = unitItem->lineNumbers.front();
  for (const SymbolInfoItem &item : items)
    if (item.symbolIndex != kUnitSymbol && !item.lineNumbers.empty() &&
        item.lineNumbers.front() == headingLine)
      compilerDeclared_.insert(item.symbolIndex);
}

const SymbolInfoItem *SymbolInfosParser::ownItem(std::uint64_t symbol) const {
  const auto found = std::ranges::lower_bound(ownItems_, std::pair(symbol, std::size_t{0}));
  return found != ownItems_.end() && found->first == symbol ? &items[found->second] : nullptr;
}

std::uint64_t SymbolInfosParser::declarationLine(std::uint64_t symbol) const {
  const SymbolInfoItem *item = ownItem(symbol);
  return item != nullptr && !item->lineNumbers.empty() ? item->lineNumbers.front() : 0;
}

std::uint64_t SymbolInfosParser::lastLine(std::uint64_t symbol) const {
  const SymbolInfoItem *item = ownItem(symbol);
  return item != nullptr && !item->lineNumbers.empty() ? item->lineNumbers.back() : 0;
}

void SymbolInfosParser::writeLines(const LineSink &sink) const {
  sink("Symbol Info: (SymbolIndex SymbolName Member Define [LineNos])");
  for (const SymbolInfoItem &item : items)
    sink(fmt::format(FMT_COMPILE("{} {} {} {} [{}]"), item.symbolIndex,
                              reader().symbolName(item.symbolIndex), item.member, item.define,
                              fmt::join(item.lineNumbers, ", ")));
}

DebugTable::Shape SymbolInfosParser::shape() const {
  return symbolNamedShape(reader(), items, [](const SymbolInfoItem &item) { return item.symbolIndex; });
}

} // namespace unitrev
