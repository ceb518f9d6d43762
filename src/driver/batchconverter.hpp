// The conversion of the files that the file arguments find: each unit file is read, parsed
// and written beside itself with ".pas" appended, one after another. The units it uses are
// looked for on the unit path and among the units of the run.
#pragma once

#include <string>
#include <string_view>

#include "driver/common.hpp"
#include "driver/unitpath.hpp"
#include "reader/usedunits.hpp"

namespace unitrev {

class BatchConverter {
public:
  explicit BatchConverter(const Settings &settings)
      : settings_(settings), unitPath_(settings.unitPath), usedUnits_(unitPath_, settings) {}

  // Converts every entry that the argument's walk finds, in the order of the walk; the units
  // found are units of the run for those converted before them too.
  void convertArgument(std::string_view argument);

  // Prints the path unless silent, then reads and parses the unit and writes path + ".pas".
  // Any failure passes through; no output is written for a unit that fails.
  void convertFile(const std::string &path);

private:
  const Settings &settings_;
  UnitPath unitPath_;
  UsedUnits usedUnits_;
};

} // namespace unitrev
