// Units crafted to make a reader run away: symbol numbers, counts, sizes and nesting that
// name far more than the file holds. The resource-bound tests run the program on them, and
// scripts/fuzz starts from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unitrev::test {

struct CraftedUnit {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

std::vector<CraftedUnit> craftedUnits();

} // namespace unitrev::test
