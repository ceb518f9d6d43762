#include "parsers/code/fixupitems.hpp"

#include "reader/bytereader.hpp"

namespace unitrev {

FixupItems::const_iterator::const_iterator(std::span<const std::uint8_t> bytes, std::size_t left)
    : bytes_(bytes), left_(left) {
  decode();
}

FixupItems::const_iterator::const_iterator(std::span<const std::uint8_t> bytes, std::size_t at,
                                           std::uint64_t codeOffset, std::size_t left)
    : bytes_(bytes), at_(at), left_(left) {
  decode();
  item_.codeOffset = codeOffset;
}

FixupItems::const_iterator &FixupItems::const_iterator::operator++() {
  --left_;
  decode();
  return *this;
}

void FixupItems::const_iterator::decode() {
  if (left_ == 0)
    return;
  // In locals: a store into the item may alias the bytes for the compiler.
  std::size_t at = at_;
  std::uint64_t distance = 0;
  std::uint64_t symbol = 0;
  if (!ByteReader::packedUIntAt(bytes_, at, distance) || at >= bytes_.size()) {
    left_ = 0; // the parser read these bytes whole, so this is no unit's record
    return;
  }
  const std::uint8_t flag = bytes_[at++];
  if (!ByteReader::packedUIntAt(bytes_, at, symbol)) {
    left_ = 0;
    return;
  }
  at_ = at;
  item_.codeOffset += distance; // wraps around like the compiler's own sum
  item_.flag = flag;
  item_.symbolIndex = symbol;
}

FixupItems::const_iterator FixupItems::from(std::size_t at, std::uint64_t codeOffset,
                                            std::size_t left, std::uint64_t target) const {
  // The item at entry has offset codeOffset; at is past its distance.
  std::size_t entry = at;
  std::uint64_t value = 0;
  if (left == 0 || !ByteReader::packedUIntAt(entries_, at, value))
    return {};
  while (codeOffset < target) {
    // Past the flag and the symbol, then the next item's distance.
    ++at;
    if (--left == 0 || !ByteReader::packedUIntAt(entries_, at, value))
      return {};
    entry = at;
    if (!ByteReader::packedUIntAt(entries_, at, value))
      return {};
    codeOffset += value;
  }
  return {entries_, entry, codeOffset, left};
}

} // namespace unitrev
