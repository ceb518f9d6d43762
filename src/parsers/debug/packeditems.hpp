// The items of a table record kept as the record's bytes, which the unit holds anyway, and
// decoded again each time they are walked: an item takes as few as two bytes of the file,
// and decoded it took 16 to 40. Format is the item's layout: Format::read(reader) reads one
// item and returns its value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "reader/bytereader.hpp"

namespace unitrev {

template <class Format> class PackedItems {
public:
  using value_type = decltype(Format::read(std::declval<ByteReader &>()));

  // Walks the items in file order, decoding each as it is reached.
  class const_iterator {
  public:
    using value_type = PackedItems::value_type;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::input_iterator_tag;
    const_iterator() = default;
    const_iterator(ByteView bytes, std::uint32_t start, std::size_t index, std::size_t count)
        : reader_(bytes, start), index_(index), count_(count) {
      load();
    }
    const value_type &operator*() const { return item_; }
    const value_type *operator->() const { return &item_; }
    const_iterator &operator++() {
      ++index_;
      load();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator &other) const { return index_ == other.index_; }
    // Where the item starts in the unit.
    std::uint32_t at() const { return at_; }

  private:
    void load() {
      if (index_ >= count_)
        return;
      at_ = reader_.position();
      item_ = Format::read(reader_);
    }

    ByteReader reader_;
    std::uint32_t at_ = 0;
    std::size_t index_ = 0;
    std::size_t count_ = 0;
    value_type item_{};
  };
  using iterator = const_iterator;

  // Reads count items at the reader's position, which moves past them, and returns where the
  // last one starts (0 when there are none); a count past the data ends in the reader's error,
  // before anything is kept. Each item is shown to visit(at, item) as it is read, so that a
  // caller that learns from the items needs no pass of its own.
  template <class Visit = void (*)(std::uint32_t, const value_type &)>
  std::uint32_t read(
      ByteReader &reader, std::uint64_t count,
      Visit visit = [](std::uint32_t, const value_type &) {}) {
    const std::uint32_t start = reader.position();
    std::uint32_t last = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
      last = reader.position();
      visit(last, Format::read(reader));
    }
    bytes_ = reader.bytes();
    start_ = start;
    count_ = static_cast<std::size_t>(count);
    return last;
  }
  // A packed count, then as many items.
  void readCounted(ByteReader &reader) { read(reader, reader.readPackedUInt()); }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const_iterator begin() const { return {bytes_, start_, 0, count_}; }
  const_iterator end() const { return {bytes_, start_, count_, count_}; }
  value_type front() const { return *begin(); }

private:
  // The unit's bytes, so that positions read in items are the unit's.
  ByteView bytes_;
  std::uint32_t start_ = 0;
  std::size_t count_ = 0;
};

// The layout of an item that is one packed unsigned value.
struct PackedUInt {
  static std::uint64_t read(ByteReader &reader) { return reader.readPackedUInt(); }
};

} // namespace unitrev
