// Method member (sub-tag '.', 0x2E): the member header, ps slot (the VMT slot, -12 for a
// static method, the message number of a message method), pu routine (the symbol number of
// the routine record that implements it; 0 in interfaces), pu methodFlags (in interfaces the
// type index of the procedural type that gives the parameters), then 0 to 3 raw extra bytes:
// none in interfaces or when routine is 0, none when methodFlags & 0x40 is clear, one when
// methodFlags & 0xC0 is 0x40, and for 0xC0 the bytes before the next member's 0x9C record.
#pragma once

#include <cstdint>

#include "parsers/types/memberparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class MethodMemberParser : public MemberParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "method"; }
  std::string debugFields() const override;

  std::int64_t slot = 0;
  std::uint64_t routine = 0;
  std::uint64_t methodFlags = 0;
  ByteView extraBytes;
};

} // namespace unitrev
