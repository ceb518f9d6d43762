// Fixups record (tag 0x6D 'm'): the places in the code block whose bytes refer to a symbol.
// Layout after the tag byte: pu count, then count entries of pu distance (the entry's code
// block offset minus the previous entry's, the first counted from 0), u8 flag and
// pu symbolIndex.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct FixupItem {
  std::uint64_t codeOffset = 0;
  std::uint8_t flag = 0;
  std::uint64_t symbolIndex = 0;
};

class FixupsParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  // The table's header line, then "$offset: $flag symbolIndex symbolName" per item.
  DcuStringArray text() const override;

  // The item stored for exactly this code block offset (the later of two with the same
  // offset), or nullptr.
  const FixupItem *find(std::uint64_t codeOffset) const {
    const auto found = byOffset.find(codeOffset);
    return found == byOffset.end() ? nullptr : &found->second;
  }

  // In record order.
  std::vector<FixupItem> items;
  // The listing asks for every byte of every instruction, so this is a hash map.
  std::unordered_map<std::uint64_t, FixupItem> byOffset;
};

} // namespace unitrev
