// Fixups record (tag 0x6D 'm'): the places in the code block whose bytes refer to a symbol.
// Layout after the tag byte: pu count, then count entries of pu distance (the entry's code
// block offset minus the previous entry's, the first counted from 0), u8 flag and
// pu symbolIndex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "parsers/code/fixupitems.hpp"
#include "parsers/code/fixupsinrange.hpp"
#include "parsers/debug/debugtable.hpp"
#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

// The items stay in the record's bytes and are decoded again where they are looked up: a
// dense record is three bytes per item, fewer than any decoded form takes. Offsets only grow
// in record order, so a sparse index of where every kBlockItems-th item lies and its offset
// leads a lookup to one block of items to decode.
//
// The distances are unsigned, and no compiler writes a sum that wraps around past 2^64: from
// the first item whose offset wraps around on, the items are found by no lookup by offset
// (find, forEachAt, inRange), while the walk in record order, the table and startOf still
// have every item.
class FixupsParser : public BaseParser, public DebugTable {
public:
  void parse(DcuParser &reader) override;
  DcuStringArray text() const override { return tableText(); }
  // The table's header line, then "$offset: $flag symbolIndex symbolName" per item.
  void writeLines(const LineSink &sink) const override;
  std::optional<Shape> knownShape() const override;

  // The item stored for exactly this code block offset (the later of two with the same
  // offset, which for a start mark and a reference at one place is the reference), or none.
  std::optional<FixupItem> find(std::uint64_t codeOffset) const;

  // Calls visit(item) for every item at exactly this code block offset, in record order.
  template <class Visit> void forEachAt(std::uint64_t codeOffset, Visit &&visit) const {
    const FixupItems::const_iterator last;
    for (auto item = firstAtOrAfter(codeOffset); item != last && item->codeOffset == codeOffset;
         ++item)
      visit(*item);
  }

  // The code block offset of the first start mark of a symbol in record order (where its
  // routine, VMT or data begins), or none.
  std::optional<std::uint64_t> startOf(std::uint64_t symbolIndex) const;

  // The items at code block offsets from start (inclusive) to end (exclusive), one per
  // offset (the one find gives), in ascending order.
  FixupsInRange inRange(std::uint64_t start, std::uint64_t end) const {
    return {firstAtOrAfter(start), end};
  }

  // In record order, as they are walked.
  FixupItems items;

private:
  // 12 bytes of index per 16 items of three bytes or more: at most a quarter of a byte per
  // byte of the record, and a lookup passes over eight items on average.
  static constexpr std::size_t kBlockItems = 16;

  // A symbol's first start mark: the symbol and the item's number in record order.
  template <class Symbol> using StartMark = std::pair<Symbol, std::uint32_t>;

  // The walk from the first item found by offset at or after codeOffset.
  FixupItems::const_iterator firstAtOrAfter(std::uint64_t codeOffset) const;
  // The walk from the first item of a block up to item number through (exclusive).
  FixupItems::const_iterator blockWalk(std::size_t block, std::size_t through) const;
  // The first offsets of the blocks that hold items found by offset.
  std::span<const std::uint64_t> orderedBlockOffsets() const {
    return std::span(blockOffsets_).first((orderedCount_ + kBlockItems - 1) / kBlockItems);
  }

  // The offset of the first item of each block, and where its entry starts in the entries.
  std::vector<std::uint64_t> blockOffsets_;
  std::vector<std::uint32_t> blockStarts_;
  // The items before the first whose offset wraps around: all of them in a compiler's record.
  std::size_t orderedCount_ = 0;
  // Each symbol's first start mark, by ascending symbol. The file's size is a 32-bit number,
  // so item numbers fit in 32 bits; symbol numbers from 2^32 up, which only a numbering
  // record far ahead gives, are kept apart (their packed numbers take nine bytes).
  std::vector<StartMark<std::uint32_t>> starts_;
  std::vector<StartMark<std::uint64_t>> farStarts_;
};

} // namespace unitrev
