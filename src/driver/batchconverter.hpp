// One run over the file arguments: every unit they find is read, parsed and written with
// ".pas" appended, beside itself or below the output folder, one after another. Each
// failure and warning is reported with its unit's path; the first failure ends the run
// unless the run keeps going, and a summary says how the run went. The units a unit uses are
// looked for on the unit path only, so that a unit's text does not depend on what else the
// run converts.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batchtally.hpp"
#include "driver/common.hpp"
#include "driver/filewalker.hpp"
#include "driver/unitpath.hpp"
#include "reader/usedunits.hpp"

namespace unitrev {

class BatchConverter {
public:
  // Takes the patterns of the file arguments apart; a bad one fails with an OptionException
  // before anything is walked.
  BatchConverter(const Settings &settings, const std::vector<std::string> &arguments);
  BatchConverter(const BatchConverter &) = delete;
  BatchConverter &operator=(const BatchConverter &) = delete;

  // Walks all arguments first, so that the run knows what it has not reached when it stops,
  // then converts the units in the order found. Returns the exit status: 1 when a unit
  // failed or an argument found no unit file, else 0.
  int run();

private:
  struct Argument {
    std::string text;
    FileWalker walker;
  };
  // A unit to convert, or a failure found while walking, reported in its turn.
  struct Task {
    WalkResult unit;
    std::string failure;
  };

  std::vector<Task> findTasks() const;
  // Prints the path unless silent, then reads and parses the unit and writes its output.
  // Any failure passes through; no output is written for a unit that fails.
  void convert(const WalkResult &unit);
  // Gives the pages that the last unit's records freed back to the system.
  static void releaseFreedMemory();
  std::string outputPath(const WalkResult &unit);
  void print(std::string_view line) const;
  void warn(std::string_view line);

  const Settings &settings_;
  // The settings each unit is converted with: the run's, with the listing's console lines
  // sent through warn.
  Settings unitSettings_;
  std::vector<Argument> arguments_;
  BatchTally tally_;
  std::string currentPath_;
  // The outputs written so far, so that two units never write the same output.
  std::set<std::string> outputs_;
  UnitPath unitPath_;
  UsedUnits usedUnits_;
};

} // namespace unitrev
