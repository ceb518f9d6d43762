// A unit parsed in memory and kept, so that tests can look at its model and ask its parsers
// for their texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/dcuparser.hpp"
#include "support/conversion.hpp"

namespace unitrev::test {

class ParsedUnit {
public:
  // Parses the bytes; exceptions pass through.
  explicit ParsedUnit(const std::vector<std::uint8_t> &bytes, Settings settings = testSettings());

  DcuParser &operator*() { return unit_; }
  DcuParser *operator->() { return &unit_; }

private:
  Settings settings_; // the parser keeps a reference to it
  DcuParser unit_;
};

// The message of the DcuException that parsing the bytes raises, or "no error".
std::string parseError(const std::vector<std::uint8_t> &bytes, Settings settings = testSettings());

} // namespace unitrev::test
