// A string literal that the compiler places in a routine's code, after its instructions: a
// 12-byte header (u16 code page, u16 element size 1 or 2, i32 reference count -1, u32 length
// in elements), the elements, and a terminating zero element. The code refers to the first
// element, 12 bytes after the header's start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reader/dcuparser.hpp"

namespace unitrev {

class StringLiteral {
public:
  static constexpr std::uint32_t kHeaderSize = 12;

  // The literal whose header starts at offset, when the bytes there are one that ends inside
  // code.
  static std::optional<StringLiteral> at(ByteView code, std::uint64_t offset);
  // The literal whose text starts at offset.
  static std::optional<StringLiteral> withTextAt(ByteView code, std::uint64_t offset);

  std::uint64_t headerOffset() const { return offset_; }
  std::uint64_t textOffset() const { return offset_ + kHeaderSize; }
  // Of the text, terminator excluded.
  std::uint64_t textSize() const { return length_ * elementSize_; }
  // The first byte after the terminator.
  std::uint64_t end() const { return textOffset() + textSize() + elementSize_; }
  bool isWide() const { return elementSize_ == 2; }

  // The text in UTF-8: a byte string in the code page its header names (code page 0, or one
  // the header leaves open, is defaultCodePage), a wide string from UTF-16; nothing when the
  // bytes are no valid text in it.
  std::optional<std::string> utf8(ByteView code, std::uint32_t defaultCodePage) const;

private:
  StringLiteral(std::uint64_t offset, std::uint16_t codePage, std::uint16_t elementSize,
                std::uint32_t length)
      : offset_(offset), codePage_(codePage), elementSize_(elementSize), length_(length) {}

  std::uint64_t offset_;
  std::uint16_t codePage_;
  std::uint16_t elementSize_;
  std::uint32_t length_;
};

} // namespace unitrev
