// The fixup items below an end offset from where a lookup by offset placed the walk, one per
// code block offset, decoded from the record's bytes as the walk goes: a routine's fixups are
// walked in ascending order, the listing's cursor moving with the instructions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "parsers/code/fixupitems.hpp"

namespace unitrev {

class FixupsInRange {
public:
  // Of equal offsets the last in record order, the one a lookup by offset gives (a
  // reference rather than the start mark before it at the same place).
  class const_iterator {
  public:
    using value_type = FixupItem;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    const_iterator(FixupItems::const_iterator first, std::uint64_t end);
    const FixupItem &operator*() const { return item_; }
    const FixupItem *operator->() const { return &item_; }
    const_iterator &operator++() {
      advance();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      advance();
      return before;
    }
    bool operator==(std::default_sentinel_t) const { return done_; }
    bool operator==(const const_iterator &other) const {
      return done_ == other.done_ && (done_ || next_ == other.next_);
    }

  private:
    // Takes the next offset's item into item_, or ends the walk.
    void advance();

    // The item after item_ in record order.
    FixupItems::const_iterator next_;
    std::uint64_t end_ = 0;
    FixupItem item_;
    bool done_ = true;
  };

  FixupsInRange() = default;
  // first: the first item of the walk in record order, at or after the range's start.
  FixupsInRange(FixupItems::const_iterator first, std::uint64_t end) : first_(first), end_(end) {}

  const_iterator begin() const { return {first_, end_}; }
  std::default_sentinel_t end() const { return {}; }
  bool empty() const { return begin() == end(); }

private:
  FixupItems::const_iterator first_;
  std::uint64_t end_ = 0;
};

} // namespace unitrev
