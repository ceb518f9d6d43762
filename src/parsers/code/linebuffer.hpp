// The characters of a listing's lines in one block that only grows. An instruction's line is
// put together from many short pieces (label, mnemonic, operands, bytes): each append checks
// the room once and copies, without a string's bookkeeping, and the fixed-size texts of a
// decoded instruction are copied as whole blocks of their capacity, which needs no call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace unitrev {

class LineBuffer {
public:
  using value_type = char; // for std::back_inserter

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  void clear() { size_ = 0; }
  void reserve(std::size_t count) {
    if (count > capacity_)
      grow(count);
  }

  std::string_view view(std::size_t begin, std::size_t end) const {
    return {data_.get() + begin, end - begin};
  }
  std::string_view view(std::size_t begin = 0) const { return view(begin, size_); }

  void append(std::string_view text) {
    std::memcpy(writable(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  void append(std::size_t count, char c) {
    std::memset(writable(count), c, count);
    size_ += count;
  }
  void push_back(char c) {
    *writable(1) = c;
    ++size_;
  }
  LineBuffer &operator+=(std::string_view text) {
    append(text);
    return *this;
  }
  LineBuffer &operator+=(char c) {
    push_back(c);
    return *this;
  }
  // The first length characters of a fixed array: the whole array is copied, in one block of
  // its size, and the characters after length are written over by what comes next.
  template <std::size_t N> void appendBlock(const char (&block)[N], std::size_t length) {
    std::memcpy(writable(N), block, N);
    size_ += std::min(length, N);
  }

  // Room for count characters at the end, to be written there and then kept by wrote().
  char *writable(std::size_t count) {
    if (capacity_ - size_ < count)
      grow(size_ + count);
    return data_.get() + size_;
  }
  void wrote(std::size_t count) { size_ += count; }

private:
  void grow(std::size_t needed) {
    const std::size_t capacity = std::max(needed, 2 * capacity_);
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0)
      std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

} // namespace unitrev
