// The bounds-checked primitive reads of unit bytes: little-endian integers, the packed
// integers of the format (1, 2, 3, 5 or 9 bytes, chosen by the low bits of the first byte),
// byte runs and names, from a position that moves past what is read. The unit reads its
// records with them; a record kept as its bytes reads them again with one of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace unitrev {

using ByteView = std::span<const std::uint8_t>;

class ByteReader {
public:
  ByteReader() = default;
  ByteReader(ByteView bytes, std::uint32_t position) : bytes_(bytes), position_(position) {}

  // Each checks what remains first and fails with a DcuException naming the offset when the
  // bytes end early.
  std::uint8_t peekUInt8() const {
    require(1);
    return bytes_[position_];
  }
  std::uint32_t peekUInt32() const;
  // The next count bytes, without moving past them.
  ByteView peekBytes(std::uint32_t count) const;
  std::uint8_t readUInt8() {
    require(1);
    return bytes_[position_++];
  }
  std::uint16_t readUInt16();
  std::uint32_t readUInt32();
  std::uint64_t readUInt64();
  std::int64_t readPackedInt();
  // Most packed values of a unit take one byte (a clear low bit), read here without a call.
  std::uint64_t readPackedUInt() {
    if (position_ < bytes_.size() && (bytes_[position_] & 0x01) == 0)
      return bytes_[position_++] >> 1;
    return readLongPackedUInt();
  }
  ByteView readBytes(std::uint32_t count);
  void skip(std::uint32_t count);
  // A name: one length byte, or 0xFF and a u32 length for 255 bytes or more, then the bytes.
  std::string_view readShortString();
  // A packed count, then that many items read by readItem. The count is never used to reserve
  // memory: the caller's list grows as items are actually read, and a count past the data
  // ends in the reader's error.
  template <class ReadItem> void readCounted(ReadItem &&readItem) {
    const std::uint64_t count = readPackedUInt();
    for (std::uint64_t i = 0; i < count; ++i)
      readItem();
  }

  // The packed unsigned value at bytes[at] of bytes already read, moving at past it; false
  // (and at unchanged) when its form reaches past the end of bytes. The one- and two-byte
  // forms, nearly every distance and number of the tables walked again, without a call.
  static bool packedUIntAt(ByteView bytes, std::size_t &at, std::uint64_t &value) {
    if (at < bytes.size()) {
      const std::uint8_t first = bytes[at];
      if ((first & 0x01) == 0) {
        value = first >> 1;
        at += 1;
        return true;
      }
      if ((first & 0x02) == 0 && bytes.size() - at >= 2) {
        value = static_cast<std::uint32_t>(first | bytes[at + 1] << 8) >> 2;
        at += 2;
        return true;
      }
    }
    return longPackedUIntAt(bytes, at, value);
  }

  std::uint32_t position() const { return position_; }
  bool atEnd() const { return position_ >= bytes_.size(); }
  // All the bytes, also those before the position.
  ByteView bytes() const { return bytes_; }

protected:
  // Reads the bytes from position on.
  void reset(ByteView bytes, std::uint32_t position) {
    bytes_ = bytes;
    position_ = position;
  }
  // Fails unless count more bytes remain.
  void require(std::uint64_t count) const {
    if (count > bytes_.size() - position_)
      failShort(count);
  }

private:
  [[noreturn]] void failShort(std::uint64_t count) const;
  // readPackedUInt of the forms longer than one byte, and of a value past the end.
  std::uint64_t readLongPackedUInt();
  // packedUIntAt of the longer forms, and of a value past the end.
  static bool longPackedUIntAt(ByteView bytes, std::size_t &at, std::uint64_t &value);

  ByteView bytes_;
  std::uint32_t position_ = 0;
};

std::uint32_t littleEndian32(const std::uint8_t *p);
std::uint64_t littleEndian64(const std::uint8_t *p);

} // namespace unitrev
