#include "parsers/code/fixupsparser.hpp"

#include <algorithm>
#include <fmt/compile.h>
#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

bool offsetBelow(const FixupItem &item, std::uint64_t offset) { return item.codeOffset < offset; }

} // namespace

void FixupsParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // The first walk checks the entries and counts them, so that the kept items take just
  // their room: a dense table is three bytes per item.
  const std::uint64_t stated = reader.readPackedUInt();
  const std::uint32_t entriesAt = reader.position();
  std::size_t count = 0;
  std::size_t startCount = 0;
  for (; count < stated; ++count) {
    reader.readPackedUInt();
    startCount += reader.readUInt8() == FixupItem::kStartFlag ? 1 : 0;
    reader.readPackedUInt();
  }
  items =
      FixupItems(ByteView(reader.data()).subspan(entriesAt, reader.position() - entriesAt), count);
  ordered_.reserve(count);
  starts_.reserve(startCount);
  // Offsets only grow, but for a sum that wraps around.
  bool ascending = true;
  for (const FixupItem &item : items) {
    if (item.marksStart())
      starts_.emplace_back(item.symbolIndex, item.codeOffset);
    ascending = ascending && (ordered_.empty() || ordered_.back().codeOffset <= item.codeOffset);
    ordered_.push_back(item);
  }
  if (!ascending)
    std::ranges::stable_sort(ordered_, {}, &FixupItem::codeOffset);
  // Of equal offsets the last in record order stays; the others move apart, in order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < ordered_.size(); ++i) {
    if (i + 1 < ordered_.size() && ordered_[i + 1].codeOffset == ordered_[i].codeOffset)
      shadowed_.push_back(ordered_[i]);
    else
      ordered_[kept++] = ordered_[i];
  }
  ordered_.resize(kept);
  ordered_.shrink_to_fit();
  // Of one symbol's start marks the first in record order counts.
  std::ranges::stable_sort(starts_, {}, &std::pair<std::uint64_t, std::uint64_t>::first);
  starts_.erase(std::unique(starts_.begin(), starts_.end(),
                            [](const auto &a, const auto &b) { return a.first == b.first; }),
                starts_.end());
}

const FixupItem *FixupsParser::find(std::uint64_t codeOffset) const {
  const auto found = std::lower_bound(ordered_.begin(), ordered_.end(), codeOffset, offsetBelow);
  return found != ordered_.end() && found->codeOffset == codeOffset ? &*found : nullptr;
}

const std::uint64_t *FixupsParser::startOf(std::uint64_t symbolIndex) const {
  const auto found = std::ranges::lower_bound(starts_, symbolIndex, {},
                                              &std::pair<std::uint64_t, std::uint64_t>::first);
  return found != starts_.end() && found->first == symbolIndex ? &found->second : nullptr;
}

std::span<const FixupItem> FixupsParser::inRangeOf(std::span<const FixupItem> items,
                                                   std::uint64_t start, std::uint64_t end) {
  const auto first = std::lower_bound(items.begin(), items.end(), start, offsetBelow);
  const auto last = std::lower_bound(first, items.end(), end, offsetBelow);
  return {first, last};
}

std::span<const FixupItem> FixupsParser::inRange(std::uint64_t start, std::uint64_t end) const {
  return inRangeOf(ordered_, start, end);
}

void FixupsParser::writeLines(const LineSink &sink) const {
  sink("Fixups(CodeOffset: Flag SymbolIndex SymbolName)");
  fmt::memory_buffer line;
  for (const FixupItem &item : items) {
    line.clear();
    fmt::format_to(std::back_inserter(line), FMT_COMPILE("${:08X}: ${:02X} {} {}"), item.codeOffset,
                   item.flag, item.symbolIndex, reader().symbolName(item.symbolIndex));
    sink(std::string_view(line.data(), line.size()));
  }
}

std::optional<DebugTable::Shape> FixupsParser::knownShape() const {
  // Only the names can hold a "}"; the items kept by offset are all of them, in another order.
  const auto symbolOf = [](const FixupItem &item) { return item.symbolIndex; };
  Shape shape = symbolNamedShape(reader(), ordered_, symbolOf);
  shape.lineCount = 1 + items.size();
  shape.holdsBrace = shape.holdsBrace || symbolNamedShape(reader(), shadowed_, symbolOf).holdsBrace;
  return shape;
}

} // namespace unitrev
