/*
 * Writes a method member record with every field but the third flag word chosen by the caller.
 */
#include "support/unitwriter.hpp"

namespace unitrev::test {

// methodMember gives the same bytes when flag2 is 1. The extra bytes follow raw, without a length.
UnitWriter &UnitWriter::methodMemberWith(std::uint8_t tag, std::string_view memberName,
                                         std::uint64_t flag1, std::uint64_t flag2,
                                         std::int64_t slot, std::uint64_t routine,
                                         std::uint64_t flags,
                                         const std::vector<std::uint8_t> &extra) {
  u8(tag).name(memberName).packedUInt(flag1).packedUInt(flag2).packedUInt(0);
  return packedInt(slot).packedUInt(routine).packedUInt(flags).bytes(extra);
}

} // namespace unitrev::test
