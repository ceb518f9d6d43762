// The conversion of the files that the file arguments find: each unit file is read, parsed
// and written beside itself with ".pas" appended, one after another.
#pragma once

#include <string>
#include <string_view>

#include "driver/common.hpp"

namespace unitrev {

class BatchConverter {
public:
  explicit BatchConverter(const Settings &settings) : settings_(settings) {}

  // Converts every entry that the argument's walk finds, in the order of the walk.
  void convertArgument(std::string_view argument) const;

  // Prints the path unless silent, then reads and parses the unit and writes path + ".pas".
  // Any failure passes through; no output is written for a unit that fails.
  void convertFile(const std::string &path) const;

private:
  const Settings &settings_;
};

} // namespace unitrev
