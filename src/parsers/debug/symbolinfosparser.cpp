/*
 * Decodes symbol items from the unit's bytes and builds two sorted lists of positions that answer
 * the lookups by symbol. parse() walks the items to count them, walks them again to fill the
 * lists, then sorts; the binary searches rely on that order. Since the lists hold positions, each
 * comparison decodes a symbol number from the bytes.
 */
#include "parsers/debug/symbolinfosparser.hpp"

#include <algorithm>
#include <utility>

#include <fmt/compile.h>
#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

SymbolInfoItem SymbolInfoItem::read(ByteReader &reader) {
  SymbolInfoItem item;
  item.symbolIndex = reader.readPackedUInt();
  item.member = reader.readPackedUInt();
  const std::uint64_t lineCount = reader.readPackedUInt();
  item.define = reader.readPackedUInt();
  // The numbers stand after define, so define must be read first. This also moves the reader on to
  // the next item.
  item.lastLineAt = item.lineNumbers.read(reader, lineCount);
  return item;
}

void SymbolInfosParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  const std::uint64_t count = reader.readPackedUInt();
  reader.readPackedUInt(); // its meaning is unknown; it changes nothing in the items
  // The lists are counted before they are filled, so that they take no more room than their
  // entries: a table may be most of the unit.
  constexpr std::uint64_t kUnitSymbol = 1;
  std::size_t ownCount = 0;
  bool unitSeen = false;
  bool headed = false;
  std::uint64_t headingLine = 0;
  items.read(reader, count, [&](std::uint32_t, const SymbolInfoItem &item) {
    ownCount += item.member == 0 ? 1 : 0;
    // Only the first item of symbol 1 sets the heading line; when it has no line numbers, no
    // symbol counts as declared by the compiler.
    if (item.symbolIndex == kUnitSymbol && !unitSeen) {
      unitSeen = true;
      headed = !item.lineNumbers.empty();
      headingLine = headed ? item.lineNumbers.front() : 0;
    }
  });
  // Usable only after the full first pass, as the item of symbol 1 need not come first in the
  // table.
  const auto isCompilerDeclared = [&](const SymbolInfoItem &item) {
    return headed && item.symbolIndex != kUnitSymbol && !item.lineNumbers.empty() &&
           item.lineNumbers.front() == headingLine;
  };
  ownItems_.reserve(ownCount);
  std::size_t compilerCount = 0;
  for (auto item = items.begin(); item != items.end(); ++item) {
    if (item->member == 0)
      ownItems_.push_back({item.at(), item->lastLineAt});
    compilerCount += isCompilerDeclared(*item) ? 1 : 0;
  }
  if (compilerCount != 0) {
    compilerDeclared_.reserve(compilerCount);
    for (auto item = items.begin(); item != items.end(); ++item)
      if (isCompilerDeclared(*item))
        compilerDeclared_.push_back(item.at());
  }
  // Position breaks ties, so a symbol's earliest item sorts first, which is the one ownItem()
  // finds.
  const auto bySymbol = [this](std::uint32_t at) { return std::pair(symbolAt(at), at); };
  std::ranges::sort(ownItems_, {}, [&](const OwnItem &own) { return bySymbol(own.at); });
  std::ranges::sort(compilerDeclared_, {}, bySymbol);
  const auto sameSymbol = [this](std::uint32_t a, std::uint32_t b) {
    return symbolAt(a) == symbolAt(b);
  };
  // Equal symbols are neighbours after the sort, so symbols 5, 5, 9 shrink to 5, 9.
  compilerDeclared_.erase(
      std::unique(compilerDeclared_.begin(), compilerDeclared_.end(), sameSymbol),
      compilerDeclared_.end());
}

std::uint64_t SymbolInfosParser::valueAt(std::uint32_t at) const {
  ByteReader bytes(reader().bytes(), at);
  return bytes.readPackedUInt();
}

const SymbolInfosParser::OwnItem *SymbolInfosParser::ownItem(std::uint64_t symbol) const {
  const auto found = std::ranges::lower_bound(
      ownItems_, symbol, {}, [this](const OwnItem &own) { return symbolAt(own.at); });
  // The search may stop at a higher symbol: with items for 3 and 7, looking for 5 lands on 7 and
  // must give nullptr.
  return found != ownItems_.end() && symbolAt(found->at) == symbol ? &*found : nullptr;
}

bool SymbolInfosParser::declaredByCompiler(std::uint64_t symbol) const {
  return std::ranges::binary_search(compilerDeclared_, symbol, {},
                                    [this](std::uint32_t at) { return symbolAt(at); });
}

std::uint64_t SymbolInfosParser::declarationLine(std::uint64_t symbol) const {
  const OwnItem *item = ownItem(symbol);
  // Without line numbers the fifth value would no longer belong to this item.
  if (item == nullptr || item->lastLineAt == 0)
    return 0;
  // The first line number follows the symbol, the member, the count and define.
  ByteReader values(reader().bytes(), item->at);
  // For an item stored as 1, 0, 1, 0, 11 the four skips leave the reader at 11.
  for (int skipped = 0; skipped < 4; ++skipped)
    values.readPackedUInt();
  return values.readPackedUInt();
}

std::uint64_t SymbolInfosParser::lastLine(std::uint64_t symbol) const {
  const OwnItem *item = ownItem(symbol);
  return item != nullptr && item->lastLineAt != 0 ? valueAt(item->lastLineAt) : 0;
}

void SymbolInfosParser::writeLines(const LineSink &sink) const {
  sink("Symbol Info: (SymbolIndex SymbolName Member Define [LineNos])");
  fmt::memory_buffer line;
  for (const SymbolInfoItem &item : items) {
    // The buffer is reused for each item, so a line passed to the sink is overwritten by the next.
    line.clear();
    fmt::format_to(std::back_inserter(line), FMT_COMPILE("{} {} {} {} [{}]"), item.symbolIndex,
                   reader().symbolName(item.symbolIndex), item.member, item.define,
                   fmt::join(item.lineNumbers, ", "));
    sink(std::string_view(line.data(), line.size()));
  }
}

std::optional<DebugTable::Shape> SymbolInfosParser::knownShape() const {
  return symbolNamedShape(reader(), items,
                          [](const SymbolInfoItem &item) { return item.symbolIndex; });
}

} // namespace unitrev
