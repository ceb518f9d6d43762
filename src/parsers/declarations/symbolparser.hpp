// Symbol records (tag '5', 0x35): the name-and-flags header, a packed unsigned value, any
// number of bytes 'c' (0x63), then a trailer run ('6' with an additional record, 'k', 'j').
// They only take a symbol index; they have no text.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

class SymbolParser : public NameParser {
public:
  void parse(DcuParser &reader) override;

  // Of the header only what other units' imports repeat is kept: a unit may hold little but
  // these records, and their other fields are asked for by no text.
  bool exported() const { return exported_; }
  std::uint32_t hash() const { return hash_; }
  std::optional<std::uint32_t> exportedHash() const override {
    return exported_ ? std::optional<std::uint32_t>(hash_) : std::nullopt;
  }

private:
  // flag1 has the interface bit, and the hash followed the flag words.
  bool exported_ = false;
  std::uint32_t hash_ = 0;
};

} // namespace unitrev
