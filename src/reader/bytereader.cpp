/*
 * Turns raw unit bytes into integers, byte views and names. The member reads check through require
 * that enough bytes remain before they touch them or move the position, and failShort reports a
 * shortage as a DcuException. For packed values, packedLength picks the form from the first byte,
 * then unsignedPacked or the signed switch drops the marker bits.
 */
#include "reader/bytereader.hpp"

#include <fmt/format.h>

#include "driver/common.hpp"

namespace unitrev {
namespace {

// Bytes of a packed integer, chosen by the low bits of its first byte.
std::uint32_t packedLength(std::uint8_t b0) {
  // The run of set low bits picks the form: 0xB1 ends in binary 01, so it takes two bytes. With
  // four set bits the value lies wholly in the bytes after the first.
  if ((b0 & 0x01) == 0)
    return 1;
  if ((b0 & 0x02) == 0)
    return 2;
  if ((b0 & 0x04) == 0)
    return 3;
  if ((b0 & 0x08) == 0)
    return 4;
  return b0 == 0xFF ? 9 : 5;
}

// The unsigned value of the packed integer of length bytes at p.
std::uint64_t unsignedPacked(const std::uint8_t *p, std::uint32_t length) {
  switch (length) {
  case 1:
    return p[0] >> 1;
  case 2:
    // Shifting out the two marker bits leaves 14 for the value: B1 04 gives 0x04B1, and 0x04B1 >>
    // 2 is 300.
    return static_cast<std::uint32_t>(p[0] | p[1] << 8) >> 2;
  case 3:
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) >> 3;
  case 4:
    return littleEndian32(p) >> 4;
  case 5:
    return littleEndian32(p + 1);
  default:
    return littleEndian64(p + 1);
  }
}

} // namespace

std::uint32_t littleEndian32(const std::uint8_t *p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t littleEndian64(const std::uint8_t *p) {
  return static_cast<std::uint64_t>(littleEndian32(p)) |
         static_cast<std::uint64_t>(littleEndian32(p + 4)) << 32;
}

void ByteReader::failShort(std::uint64_t count) const {
  throw DcuException(fmt::format("Unit data ends early: {} bytes needed at ${:X}, {} left.", count,
                                 position_, bytes_.size() - position_));
}

std::uint32_t ByteReader::peekUInt32() const {
  require(4);
  return littleEndian32(&bytes_[position_]);
}

ByteView ByteReader::peekBytes(std::uint32_t count) const {
  require(count);
  return ByteView(bytes_.data() + position_, count);
}

std::uint16_t ByteReader::readUInt16() {
  require(2);
  const std::uint16_t value =
      static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
  position_ += 2;
  return value;
}

std::uint32_t ByteReader::readUInt32() {
  const std::uint32_t value = peekUInt32();
  position_ += 4;
  return value;
}

std::uint64_t ByteReader::readUInt64() {
  require(8);
  const std::uint64_t value = littleEndian64(&bytes_[position_]);
  position_ += 8;
  return value;
}

std::uint64_t ByteReader::readLongPackedUInt() {
  const std::uint32_t length = packedLength(peekUInt8());
  require(length);
  const std::uint8_t *p = &bytes_[position_];
  position_ += length;
  return unsignedPacked(p, length);
}

std::int64_t ByteReader::readPackedInt() {
  const std::uint32_t length = packedLength(peekUInt8());
  require(length);
  const std::uint8_t *p = &bytes_[position_];
  position_ += length;
  switch (length) {
  case 1:
    // The cast makes the top bit the sign, which the right shift carries down: 0xFE gives -1 here,
    // but 127 as unsigned.
    return static_cast<std::int8_t>(p[0]) >> 1;
  case 2:
    return static_cast<std::int16_t>(p[0] | p[1] << 8) >> 2;
  case 3:
    // Shifting left by 8 puts bit 23 in the sign position; shifting right by 11 undoes that and
    // drops the three marker bits.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16)
                                     << 8) >>
           11;
  case 4:
    return static_cast<std::int32_t>(littleEndian32(p)) >> 4;
  case 5:
    // Widening from a signed 32-bit value keeps the sign, so FF FF FF FF after the first byte is
    // -1.
    return static_cast<std::int32_t>(littleEndian32(p + 1));
  default:
    return static_cast<std::int64_t>(littleEndian64(p + 1));
  }
}

bool ByteReader::longPackedUIntAt(ByteView bytes, std::size_t &at, std::uint64_t &value) {
  if (at >= bytes.size())
    return false;
  const std::uint32_t length = packedLength(bytes[at]);
  // The subtraction cannot wrap, since at is below the size here; on failure at and value stay
  // untouched.
  if (length > bytes.size() - at)
    return false;
  value = unsignedPacked(bytes.data() + at, length);
  at += length;
  return true;
}

ByteView ByteReader::readBytes(std::uint32_t count) {
  require(count);
  const ByteView view(bytes_.data() + position_, count);
  position_ += count;
  return view;
}

void ByteReader::skip(std::uint32_t count) {
  require(count);
  position_ += count;
}

std::string_view ByteReader::readShortString() {
  // Names of 255 bytes or more (generic instances) have the length byte 0xFF, then a u32.
  constexpr std::uint8_t kLongName = 0xFF;
  const std::uint8_t shortLength = readUInt8();
  const std::uint32_t length = shortLength == kLongName ? readUInt32() : shortLength;
  const ByteView bytes = readBytes(length);
  // The name is a view into the unit's bytes, not a copy, so it is valid only while they are.
  return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

} // namespace unitrev
