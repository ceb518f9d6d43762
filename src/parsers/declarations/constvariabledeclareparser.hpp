// Typed constants (tag 0x27, an apostrophe): the variable layout (name-and-flags header,
// packed type index, packed signed offset, optional trailer), whose offset is the position
// of the initial value in the code block. String values there start with a 4-byte
// reference and the string header; pointer-to-character values with a 4-byte reference and
// the extra bytes of the additional record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/declarations/variabledeclareparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class ConstVariableDeclareParser : public VariableDeclareParser {
public:
  // "Name: Type = Value;" under a const heading; a hidden name only as a comment in debug
  // mode.
  DcuStringArray text() const override;
  // The constant's data must start where the pieces before it end; it then ends the piece.
  void claimCodeBlock(std::uint64_t &running) override;
  // Keeps the room from the data's start to end, and moves end back to that start.
  void measureCodeBlock(std::uint64_t &end) override;
  // Bytes of the value in the code block, by the type's definition text, or, for a type
  // that tells no size (an imported one that is not a basic type), the room up to the next
  // piece whose start is known; computed once.
  std::uint32_t dataSize() const;

private:
  // The size by the size table, or 0 when the definition text does not give it.
  std::uint64_t inferSize(std::string_view definition) const;
  // The value's bytes in the code block; fails naming the constant when the block is short.
  ByteView dataPiece(std::uint64_t size) const;
  // The value text; for a size taken from the layout, only the bits that the unit holds.
  std::string valueText() const;

  mutable std::uint32_t dataSize_ = 0;
  std::uint64_t room_ = 0;
};

} // namespace unitrev
