// The example units of examples/, built with the fixture writer: one unit that holds every
// record kind the program reads, and one whose routines show the exception-frame listings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unitrev::test {

struct ExampleUnit {
  std::string fileName;
  std::vector<std::uint8_t> bytes;
};

std::vector<ExampleUnit> exampleUnits();

} // namespace unitrev::test
