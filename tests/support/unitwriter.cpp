/*
 * Appends integers, text, names and framing records to one growing byte buffer, low byte first.
 * Wider integers are built from narrower ones, and packed integers pick a length and then share
 * one encoder, so byte order and prefix bits are each settled in one place. Calls chain, and their
 * order is the order of the bytes; only the file size is filled in later, in a copy of the buffer.
 */
#include "support/unitwriter.hpp"

#include <stdexcept>

namespace unitrev::test {

// 4 March 2011, 10:20:30 gives 0x3E64528F: year 31 from 1980, month 3 and day 4 in the high half,
// 10, 20 and 15 in the low half. Ranges are not checked, so month 16 would spill into the year
// bits.
std::uint32_t dosDateTime(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<std::uint32_t>((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 |
                                    minute << 5 | second / 2);
}

UnitWriter &UnitWriter::u8(std::uint8_t value) {
  data_.push_back(value);
  return *this;
}

UnitWriter &UnitWriter::u16(std::uint16_t value) {
  return u8(static_cast<std::uint8_t>(value)).u8(static_cast<std::uint8_t>(value >> 8));
}

UnitWriter &UnitWriter::u32(std::uint32_t value) {
  return u16(static_cast<std::uint16_t>(value)).u16(static_cast<std::uint16_t>(value >> 16));
}

UnitWriter &UnitWriter::u64(std::uint64_t value) {
  return u32(static_cast<std::uint32_t>(value)).u32(static_cast<std::uint32_t>(value >> 32));
}

UnitWriter &UnitWriter::bytes(std::initializer_list<std::uint8_t> values) {
  data_.insert(data_.end(), values);
  return *this;
}

UnitWriter &UnitWriter::bytes(const std::vector<std::uint8_t> &values) {
  data_.insert(data_.end(), values.begin(), values.end());
  return *this;
}

UnitWriter &UnitWriter::text(std::string_view characters) {
  for (const char c : characters)
    u8(static_cast<std::uint8_t>(c));
  return *this;
}

UnitWriter &UnitWriter::packedUInt(std::uint64_t value) {
  const int length = value < (1u << 7)    ? 1
                     : value < (1u << 14) ? 2
                     : value < (1u << 21) ? 3
                     : value < (1u << 28) ? 4
                     : value <= 0xFFFFFFFFu ? 5
                                            : 9;
  return packedUIntForm(value, length);
}

// The sign bit must fit too, which halves the limits of packedUInt: 63 takes one byte, 64 takes
// two, -64 takes one.
UnitWriter &UnitWriter::packedInt(std::int64_t value) {
  auto fits = [value](int bits) {
    return value >= -(std::int64_t{1} << (bits - 1)) && value < (std::int64_t{1} << (bits - 1));
  };
  const int length = fits(7) ? 1 : fits(14) ? 2 : fits(21) ? 3 : fits(28) ? 4 : fits(32) ? 5 : 9;
  return packedIntForm(value, length);
}

// The low bits of the first byte tell the length: 0, 01, 011, 0111, then the whole bytes 0x0F and
// 0xFF. In two bytes 200 becomes 200 * 4 + 1 = 0x321, written 21 03. A value too wide for the
// chosen length loses its high bits.
UnitWriter &UnitWriter::packedUIntForm(std::uint64_t value, int length) {
  switch (length) {
  case 1: return u8(static_cast<std::uint8_t>(value << 1));
  case 2: return u16(static_cast<std::uint16_t>(value << 2 | 0x01));
  case 3: {
    const std::uint32_t word = static_cast<std::uint32_t>(value << 3 | 0x03);
    return u16(static_cast<std::uint16_t>(word)).u8(static_cast<std::uint8_t>(word >> 16));
  }
  case 4: return u32(static_cast<std::uint32_t>(value << 4 | 0x07));
  case 5: return u8(0x0F).u32(static_cast<std::uint32_t>(value));
  case 9: return u8(0xFF).u64(value);
  default: throw std::invalid_argument("packed integers have 1, 2, 3, 4, 5 or 9 bytes");
  }
}

// The cast keeps the two's complement bits and the encoder cuts them to length, so -1 in one byte
// is FE.
UnitWriter &UnitWriter::packedIntForm(std::int64_t value, int length) {
  return packedUIntForm(static_cast<std::uint64_t>(value), length);
}

UnitWriter &UnitWriter::name(std::string_view value) {
  // A length of 255 already needs the long form, because 0xFF as the length byte is its marker.
  if (value.size() >= 0xFF)
    u8(0xFF).u32(static_cast<std::uint32_t>(value.size())); // the long form
  else
    u8(static_cast<std::uint8_t>(value.size()));
  return text(value);
}

UnitWriter &UnitWriter::nameFlags(std::string_view value, std::uint64_t flag1,
                                  std::uint64_t flag2, std::uint64_t flag3, std::uint32_t hash) {
  name(value).packedUInt(flag1).packedUInt(flag2).packedUInt(flag3);
  if ((flag1 & 0x40) != 0)
    u32(hash);
  return *this;
}

UnitWriter &UnitWriter::header(std::uint32_t compiledAt, std::uint32_t fileSize,
                               std::uint32_t magic) {
  return u32(magic).u32(fileSize).u32(compiledAt).u32(0).u8(0);
}

// Needs header() as the first call, since bytes 4 to 7 are overwritten whatever they hold. A
// buffer that ends earlier is patched only up to its end.
std::vector<std::uint8_t> UnitWriter::file() const {
  constexpr std::size_t kFileSizeAt = 4;
  std::vector<std::uint8_t> bytes = data_;
  for (std::size_t i = 0; i < 4 && kFileSizeAt + i < bytes.size(); ++i)
    bytes[kFileSizeAt + i] = static_cast<std::uint8_t>(bytes.size() >> (8 * i));
  return bytes;
}

UnitWriter &UnitWriter::sourceFile(std::string_view fileName, std::uint64_t number,
                                   std::uint32_t modifiedAt) {
  return u8(0x70).name(fileName).u32(modifiedAt).packedUInt(number);
}

UnitWriter &UnitWriter::codeBlock(const std::vector<std::uint8_t> &block) {
  u8(0x6C).packedUInt(block.size());
  return bytes(block);
}

} // namespace unitrev::test
