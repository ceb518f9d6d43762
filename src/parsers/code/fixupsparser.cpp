#include "parsers/code/fixupsparser.hpp"

#include <algorithm>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <iterator>
#include <limits>
#include <span>

#include "reader/dcuparser.hpp"
#include "text/hexdigits.hpp"

namespace unitrev {
namespace {

// "$" and the value in upper-case hexadecimal digits, at least digits of them.
void appendHex(fmt::memory_buffer &line, std::uint64_t value, int digits) {
  char text[16];
  line.push_back('$');
  line.append(writeHexBefore(std::end(text), value, digits), std::end(text));
}

// Sorted by symbol and then item number: the first of each symbol is its first start mark.
template <class Mark> void keepFirstOfEachSymbol(std::vector<Mark> &marks) {
  std::ranges::sort(marks);
  marks.erase(std::unique(marks.begin(), marks.end(),
                          [](const Mark &a, const Mark &b) { return a.first == b.first; }),
              marks.end());
}

template <class Mark>
std::optional<std::uint32_t> itemOfSymbol(const std::vector<Mark> &marks, std::uint64_t symbol) {
  const auto found = std::ranges::lower_bound(marks, symbol, {}, &Mark::first);
  if (found == marks.end() || found->first != symbol)
    return std::nullopt;
  return found->second;
}

} // namespace

void FixupsParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // The first walk checks the entries, indexes the blocks and counts the start marks, so that
  // these take just their room.
  const std::uint64_t stated = reader.readPackedUInt();
  const std::uint32_t entriesAt = reader.position();
  // An entry takes three bytes or more, so the bytes left bound the blocks; grown by doubling,
  // the index would take up to three times its room while it moves.
  const std::uint64_t fitting = (reader.data().size() - entriesAt) / 3;
  const std::size_t blocks = std::min(stated, fitting) / kBlockItems + 1;
  blockOffsets_.reserve(blocks);
  blockStarts_.reserve(blocks);
  std::size_t count = 0;
  std::size_t startCount = 0;
  std::size_t farStartCount = 0;
  std::uint64_t offset = 0;
  bool wrapped = false;
  for (; count < stated; ++count) {
    const std::uint32_t at = reader.position() - entriesAt;
    const std::uint64_t distance = reader.readPackedUInt();
    const bool marksStart = reader.readUInt8() == FixupItem::kStartFlag;
    const bool farSymbol = reader.readPackedUInt() > std::numeric_limits<std::uint32_t>::max();
    wrapped = wrapped || offset + distance < offset;
    offset += distance;
    orderedCount_ += wrapped ? 0 : 1;
    if (count % kBlockItems == 0) {
      blockOffsets_.push_back(offset);
      blockStarts_.push_back(at);
    }
    startCount += marksStart && !farSymbol ? 1 : 0;
    farStartCount += marksStart && farSymbol ? 1 : 0;
  }
  items =
      FixupItems(ByteView(reader.data()).subspan(entriesAt, reader.position() - entriesAt), count);
  starts_.reserve(startCount);
  farStarts_.reserve(farStartCount);
  std::uint32_t number = 0;
  for (const FixupItem &item : items) {
    if (item.marksStart()) {
      if (item.symbolIndex <= std::numeric_limits<std::uint32_t>::max())
        starts_.emplace_back(static_cast<std::uint32_t>(item.symbolIndex), number);
      else
        farStarts_.emplace_back(item.symbolIndex, number);
    }
    ++number;
  }
  keepFirstOfEachSymbol(starts_);
  keepFirstOfEachSymbol(farStarts_);
}

FixupItems::const_iterator FixupsParser::blockWalk(std::size_t block, std::size_t through) const {
  return items.from(blockStarts_[block], blockOffsets_[block], through - block * kBlockItems);
}

FixupItems::const_iterator FixupsParser::firstAtOrAfter(std::uint64_t codeOffset) const {
  // The block before the first that starts at or after the offset holds the item, or that
  // block starts with it.
  const std::span<const std::uint64_t> blocks = orderedBlockOffsets();
  if (blocks.empty())
    return {};
  const auto after =
      static_cast<std::size_t>(std::ranges::lower_bound(blocks, codeOffset) - blocks.begin());
  const std::size_t block = after == 0 ? 0 : after - 1;
  return items.from(blockStarts_[block], blockOffsets_[block], orderedCount_ - block * kBlockItems,
                    codeOffset);
}

std::optional<FixupItem> FixupsParser::find(std::uint64_t codeOffset) const {
  // The last item at or before the offset lies in the block before the first that starts
  // after it.
  const std::span<const std::uint64_t> blocks = orderedBlockOffsets();
  const auto after = std::ranges::upper_bound(blocks, codeOffset);
  if (after == blocks.begin())
    return std::nullopt;
  std::optional<FixupItem> found;
  const FixupItems::const_iterator last;
  for (auto item = blockWalk(static_cast<std::size_t>(after - blocks.begin()) - 1, orderedCount_);
       item != last && item->codeOffset <= codeOffset; ++item)
    found = *item;
  if (found && found->codeOffset != codeOffset)
    return std::nullopt;
  return found;
}

std::optional<std::uint64_t> FixupsParser::startOf(std::uint64_t symbolIndex) const {
  const std::optional<std::uint32_t> number =
      symbolIndex <= std::numeric_limits<std::uint32_t>::max()
          ? itemOfSymbol(starts_, symbolIndex)
          : itemOfSymbol(farStarts_, symbolIndex);
  if (!number)
    return std::nullopt;
  auto item = blockWalk(*number / kBlockItems, items.size());
  std::advance(item, *number % kBlockItems);
  return item->codeOffset;
}

void FixupsParser::writeLines(const LineSink &sink) const {
  sink("Fixups(CodeOffset: Flag SymbolIndex SymbolName)");
  // "$%08X: $%02X index name", put together by hand: a unit has a line for each fixup, and
  // the format's general path was a good part of the debug tables' time.
  fmt::memory_buffer line;
  const auto append = [&line](std::string_view text) {
    line.append(text.data(), text.data() + text.size());
  };
  for (const FixupItem &item : items) {
    line.clear();
    appendHex(line, item.codeOffset, 8);
    append(": ");
    appendHex(line, item.flag, 2);
    line.push_back(' ');
    const fmt::format_int index(item.symbolIndex);
    append({index.data(), index.size()});
    line.push_back(' ');
    append(reader().symbolName(item.symbolIndex));
    sink(std::string_view(line.data(), line.size()));
  }
}

std::optional<DebugTable::Shape> FixupsParser::knownShape() const {
  // Only the names can hold a "}".
  return symbolNamedShape(reader(), items, [](const FixupItem &item) { return item.symbolIndex; });
}

} // namespace unitrev
