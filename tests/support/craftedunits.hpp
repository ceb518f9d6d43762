// Units crafted to make a reader run away: symbol numbers, counts, sizes and nesting that
// name far more than the file holds. The resource-bound tests run the program on them, and
// scripts/fuzz starts from them.
#pragma once

#include <vector>

#include "support/exampleunits.hpp"

namespace unitrev::test {

std::vector<ExampleUnit> craftedUnits();

} // namespace unitrev::test
