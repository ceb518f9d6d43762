// Units crafted to make a reader run away: symbol numbers, counts, sizes and nesting that
// name far more than the file holds. The resource-bound tests run the program on them, and
// scripts/fuzz starts from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "support/exampleunits.hpp"

namespace unitrev::test {

std::vector<ExampleUnit> craftedUnits();

// Records of the fewest bytes, back to back up to fileSize bytes, so that the unit holds as
// many records as a file of that size can: symbol records of six bytes, numbering records of
// two; or one fixups record of as many items (three bytes each).
std::vector<std::uint8_t> denseSymbols(std::size_t fileSize);
std::vector<std::uint8_t> denseNumbering(std::size_t fileSize);
std::vector<std::uint8_t> denseFixups(std::size_t fileSize);
// The same of start marks (kind 0), which the unit keeps by symbol as well as by offset.
std::vector<std::uint8_t> denseStartMarks(std::size_t fileSize);
// A unit of the given source file with one routine, Run, of the given code bytes.
std::vector<std::uint8_t> unitWithCode(std::string_view source, std::vector<std::uint8_t> code);
// A unit with one routine of codeSize bytes of nop: its listing has one line per byte.
std::vector<std::uint8_t> unitWithCode(std::size_t codeSize);

} // namespace unitrev::test
