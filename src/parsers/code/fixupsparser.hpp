// Fixups record (tag 0x6D 'm'): the places in the code block whose bytes refer to a symbol.
// Layout after the tag byte: pu count, then count entries of pu distance (the entry's code
// block offset minus the previous entry's, the first counted from 0), u8 flag and
// pu symbolIndex.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct FixupItem {
  // The kinds of the code: 0 marks where a routine or data item of the symbol starts and
  // covers no bytes; 5 is the 32-bit distance to the symbol of a call or jump; the others
  // (4, 6, 8) hold the symbol's 32-bit address. The bytes hold the addend: the offset into
  // the symbol.
  static constexpr std::uint8_t kStartFlag = 0;
  static constexpr std::uint8_t kRelativeFlag = 5;

  std::uint64_t codeOffset = 0;
  std::uint8_t flag = 0;
  std::uint64_t symbolIndex = 0;

  bool marksStart() const { return flag == kStartFlag; }
  bool isAddress() const { return flag != kStartFlag && flag != kRelativeFlag; }
};

class FixupsParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  // The table's header line, then "$offset: $flag symbolIndex symbolName" per item.
  DcuStringArray text() const override;

  // The item stored for exactly this code block offset (the later of two with the same
  // offset, which for a start mark and a reference at one place is the reference), or nullptr.
  const FixupItem *find(std::uint64_t codeOffset) const {
    const auto found = byOffset.find(codeOffset);
    return found == byOffset.end() ? nullptr : &found->second;
  }

  // The code block offset of the first start mark of a symbol (where its routine, VMT or data
  // begins), or nullptr.
  const std::uint64_t *startOf(std::uint64_t symbolIndex) const {
    const auto found = starts.find(symbolIndex);
    return found == starts.end() ? nullptr : &found->second;
  }

  // The items at code block offsets from start (inclusive) to end (exclusive), one per
  // offset (the one find gives), in ascending order.
  std::span<const FixupItem> inRange(std::uint64_t start, std::uint64_t end) const;

  // In record order.
  std::vector<FixupItem> items;
  // One item per offset, the one byOffset holds, by ascending offset: for walking the fixups
  // of a piece of code alongside it.
  std::vector<FixupItem> ordered;
  // Symbol index to the offset of its first start mark.
  std::unordered_map<std::uint64_t, std::uint64_t> starts;
  // The listing asks for every byte of every instruction, so this is a hash map.
  std::unordered_map<std::uint64_t, FixupItem> byOffset;
};

} // namespace unitrev
