// Declaration records: a name, three packed flag words, and a 32-bit hash when the first
// flag word has the interface bit 0x40.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

inline constexpr std::uint64_t kInterfaceFlag = 0x40;

class NameFlagParser : public NameParser {
public:
  void parse(DcuParser &reader) override;
  // 0 for hidden names, else the interface or the implementation section by flag1.
  std::uint32_t sectionMask() const override;
  // Whether the hash follows the flag words: when flag1 has the interface bit, except in the
  // kinds that never store one.
  virtual bool hasHash() const { return (flag1 & kInterfaceFlag) != 0; }
  std::optional<std::uint32_t> exportedHash() const override {
    if ((flag1 & kInterfaceFlag) == 0)
      return std::nullopt;
    return static_cast<std::uint32_t>(hash);
  }

  std::uint64_t flag1 = 0;
  std::uint64_t flag2 = 0;
  std::uint64_t flag3 = 0;
  std::uint64_t hash = 0;
};

} // namespace unitrev
