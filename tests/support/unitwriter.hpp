// Writes unit files for tests byte by byte: the 17-byte header, packed integers in every
// form, names and the name-and-flags header, and one helper per record kind, so that each
// test shows the bytes it is about.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace unitrev::test {

// The DOS date-time of the given local date and time (seconds are stored halved).
std::uint32_t dosDateTime(int year, int month, int day, int hour, int minute, int second);

inline const std::uint32_t kCompiledAt = dosDateTime(2011, 3, 4, 10, 20, 30);

class UnitWriter {
public:
  // --- raw pieces ---
  UnitWriter &u8(std::uint8_t value);
  UnitWriter &u16(std::uint16_t value);
  UnitWriter &u32(std::uint32_t value);
  UnitWriter &u64(std::uint64_t value);
  UnitWriter &bytes(std::initializer_list<std::uint8_t> values);
  UnitWriter &bytes(const std::vector<std::uint8_t> &values);
  UnitWriter &text(std::string_view characters); // the bytes of the text, no length

  // Packed integers in their shortest form, or in a chosen form of 1, 2, 3, 4, 5 or 9 bytes.
  UnitWriter &packedUInt(std::uint64_t value);
  UnitWriter &packedInt(std::int64_t value);
  UnitWriter &packedUIntForm(std::uint64_t value, int length);
  UnitWriter &packedIntForm(std::int64_t value, int length);

  // One length byte, then the bytes.
  UnitWriter &name(std::string_view value);
  // Name, three packed flag words, and the hash when flag1 has the interface bit 0x40.
  UnitWriter &nameFlags(std::string_view value, std::uint64_t flag1, std::uint64_t flag2 = 0,
                        std::uint64_t flag3 = 0, std::uint32_t hash = 0);

  // --- header and framing records ---
  UnitWriter &header(std::uint32_t compiledAt = kCompiledAt, std::uint32_t fileSize = 0,
                     std::uint32_t magic = 0x1600034B);
  UnitWriter &endOfUnit() { return u8(0x61); }
  // 0x70: a source file; number 0 names the unit's main source file.
  UnitWriter &sourceFile(std::string_view fileName, std::uint64_t number = 0,
                         std::uint32_t modifiedAt = kCompiledAt);
  // 0x6C: the code block.
  UnitWriter &codeBlock(const std::vector<std::uint8_t> &block);

  const std::vector<std::uint8_t> &data() const { return data_; }
  std::size_t size() const { return data_.size(); }

private:
  std::vector<std::uint8_t> data_;
};

} // namespace unitrev::test
