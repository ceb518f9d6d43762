// The items of the fixups record, and a walk over them in record order that decodes them
// from the record's bytes, where alone the unit keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

// The entries of pu distance, u8 flag and pu symbolIndex, as the record lays them out; the
// bytes were read (and checked) by the record's parser.
class FixupItems {
public:
  class const_iterator {
  public:
    using value_type = FixupItem;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    const_iterator(std::span<const std::uint8_t> bytes, std::size_t left);
    // The walk of left items from the one at byte at of the entries, whose offset is known.
    const_iterator(std::span<const std::uint8_t> bytes, std::size_t at, std::uint64_t codeOffset,
                   std::size_t left);
    const FixupItem &operator*() const { return item_; }
    const FixupItem *operator->() const { return &item_; }
    const_iterator &operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator &other) const { return left_ == other.left_; }

  private:
    // Decodes the item at at_ into item_, or ends the walk.
    void decode();

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::size_t left_ = 0;
    FixupItem item_;
  };

  FixupItems() = default;
  FixupItems(std::span<const std::uint8_t> entries, std::size_t count)
      : entries_(entries), count_(count) {}

  const_iterator begin() const { return {entries_, count_}; }
  // The walk from the item at byte at of the entries, offset codeOffset, for left items.
  const_iterator from(std::size_t at, std::uint64_t codeOffset, std::size_t left) const {
    return {entries_, at, codeOffset, left};
  }
  // The same walk from its first item at offset target or after; the items before that are
  // passed over without being decoded whole.
  const_iterator from(std::size_t at, std::uint64_t codeOffset, std::size_t left,
                      std::uint64_t target) const;
  const_iterator end() const { return {}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

private:
  std::span<const std::uint8_t> entries_;
  std::size_t count_ = 0;
};

} // namespace unitrev
