// Fixups record (tag 0x6D 'm'): the places in the code block whose bytes refer to a symbol.
// Layout after the tag byte: pu count, then count entries of pu distance (the entry's code
// block offset minus the previous entry's, the first counted from 0), u8 flag and
// pu symbolIndex.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "parsers/code/fixupitems.hpp"
#include "parsers/debug/debugtable.hpp"
#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

class FixupsParser : public BaseParser, public DebugTable {
public:
  void parse(DcuParser &reader) override;
  DcuStringArray text() const override { return tableText(); }
  // The table's header line, then "$offset: $flag symbolIndex symbolName" per item.
  void writeLines(const LineSink &sink) const override;
  std::optional<Shape> knownShape() const override;

  // The item stored for exactly this code block offset (the later of two with the same
  // offset, which for a start mark and a reference at one place is the reference), or nullptr.
  const FixupItem *find(std::uint64_t codeOffset) const;

  // Calls visit(item) for every item at exactly this code block offset, in record order.
  template <class Visit> void forEachAt(std::uint64_t codeOffset, Visit &&visit) const {
    for (const FixupItem &item : inRangeOf(shadowed_, codeOffset, codeOffset + 1))
      visit(item);
    if (const FixupItem *last = find(codeOffset))
      visit(*last);
  }

  // The code block offset of the first start mark of a symbol (where its routine, VMT or data
  // begins), or nullptr.
  const std::uint64_t *startOf(std::uint64_t symbolIndex) const;

  // The items at code block offsets from start (inclusive) to end (exclusive), one per
  // offset (the one find gives), in ascending order.
  std::span<const FixupItem> inRange(std::uint64_t start, std::uint64_t end) const;
  // All of them so, one per offset.
  std::span<const FixupItem> byOffset() const { return ordered_; }

  // In record order, as they are walked.
  FixupItems items;

private:
  static std::span<const FixupItem> inRangeOf(std::span<const FixupItem> items, std::uint64_t start,
                                              std::uint64_t end);

  // Each item is kept once: the last in record order of each offset here, by ascending
  // offset; the earlier ones of an offset (a start mark where a reference is) in shadowed_,
  // by offset and then in record order.
  std::vector<FixupItem> ordered_;
  std::vector<FixupItem> shadowed_;
  // Symbol index and the offset of its first start mark, by ascending symbol index.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> starts_;
};

} // namespace unitrev
