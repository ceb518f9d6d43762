// What became of the units of one run: how many converted, failed and gave warnings.
#pragma once

#include <cstddef>
#include <string>

namespace unitrev {

struct BatchTally {
  std::size_t converted = 0;
  std::size_t failed = 0;
  std::size_t warnings = 0;

  // A run of one unit that converted says enough with its path; any other says how it went.
  bool needsSummary() const { return converted > 1 || failed > 0; }
  // "1573 units converted, 70 failed, 2 warnings".
  std::string summary() const;
};

} // namespace unitrev
