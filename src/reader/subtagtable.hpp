// Records that hold sub-records choose the parser of each by its sub-tag byte from a small
// table of their own; this finds the row of a sub-tag.
#pragma once

#include <cstddef>
#include <cstdint>

namespace unitrev {

// The row whose subTag is the given byte, or nullptr.
template <class Row, std::size_t N>
constexpr const Row *findSubTag(const Row (&rows)[N], std::uint8_t subTag) {
  for (const Row &row : rows)
    if (row.subTag == subTag)
      return &row;
  return nullptr;
}

} // namespace unitrev
