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
  std::uint64_t distance = 0;
  if (!ByteReader::packedUIntAt(bytes_, at_, distance) || at_ >= bytes_.size()) {
    left_ = 0; // the parser read these bytes whole, so this is no unit's record
    return;
  }
  item_.codeOffset += distance; // wraps around like the compiler's own sum
  item_.flag = bytes_[at_++];
  if (!ByteReader::packedUIntAt(bytes_, at_, item_.symbolIndex))
    left_ = 0;
}

} // namespace unitrev
