// Runs the conversion of a unit in memory, as the program does for a file, with a fixed
// clock and the console lines captured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/common.hpp"

namespace unitrev::test {

// The clock of every test conversion: 2026-01-02T03:04:05.
Settings testSettings(bool debug = true, bool indent = true);

struct Conversion {
  std::string text;                  // the unit text
  std::vector<std::string> console;  // the console lines of the listing
};

// Parses the bytes and builds the unit text; exceptions pass through.
Conversion convert(const std::vector<std::uint8_t> &unit, Settings settings = testSettings());

// The lines of a text, split at line feeds (a final line feed gives no extra line).
std::vector<std::string> splitLines(const std::string &text);

} // namespace unitrev::test
