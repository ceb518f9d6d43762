#include "parsers/types/methodmemberparser.hpp"

#include <fmt/format.h>

namespace unitrev {
namespace {

constexpr std::uint64_t kExtraByteFlag = 0x40;
constexpr std::uint64_t kExtraBytesMask = 0xC0;
constexpr std::uint8_t kInfoTag = 0x9C;
constexpr std::uint32_t kMaxLookAhead = 4;

// Kinds of the first item of the 0x9C record that follows every member.
bool isInfoKind(std::uint8_t kind) {
  return kind == 0x01 || kind == 0x09 || kind == 0x10 || kind == 0x12 || kind == 0x13 ||
         kind == 0x14;
}

// The static class methods (flags & 0xC0 = 0xC0) have two or three extra bytes; the count is
// not known from the flags, so they end where the member's 0x9C record begins.
std::uint32_t lookAheadCount(const DcuParser &reader) {
  const auto &bytes = reader.data();
  for (std::uint32_t count = 0; count < kMaxLookAhead; ++count) {
    const std::size_t at = static_cast<std::size_t>(reader.position()) + count;
    if (at + 1 >= bytes.size())
      break;
    if (bytes[at] == kInfoTag && isInfoKind(bytes[at + 1]))
      return count;
  }
  throw DcuException(fmt::format("No 0x9C record within {} bytes after the method at ${:X}.",
                                 kMaxLookAhead, reader.position()));
}

} // namespace

void MethodMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  slot = reader.readPackedInt();
  routine = reader.readPackedUInt();
  methodFlags = reader.readPackedUInt();
  if (inInterface || routine == 0 || (methodFlags & kExtraByteFlag) == 0)
    return;
  const std::uint32_t count =
      (methodFlags & kExtraBytesMask) == kExtraBytesMask ? lookAheadCount(reader) : 1;
  extraBytes = reader.readBytes(count);
}

std::string MethodMemberParser::debugFields() const {
  return fmt::format("slot: {}, routine: {} {}, flags: ${:X}, extra: {:02X}", slot, routine,
                     reader().symbolName(routine), methodFlags, fmt::join(extraBytes, " "));
}

} // namespace unitrev
