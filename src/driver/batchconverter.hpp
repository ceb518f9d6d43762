// One run over the file arguments: every unit they find is read, parsed and written with
// ".pas" appended, beside itself or below the output folder. Each failure and warning is
// reported with its unit's path; the first failure ends the run unless the run keeps going,
// and a summary says how the run went. The units a unit uses are looked for on the unit path
// only, so that a unit's text does not depend on what else the run converts. With several
// jobs the units are converted on as many threads, but each is reported, and its output put
// in place, in its turn: the run prints and leaves what a run of one job would, and a unit
// after the one that stops the run leaves no output.
#pragma once

#include <exception>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batchtally.hpp"
#include "driver/common.hpp"
#include "driver/filewalker.hpp"
#include "driver/unitconverter.hpp"
#include "driver/unitpath.hpp"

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
  // Where the unit's output goes; nothing is claimed or made.
  std::string outputPath(const WalkResult &unit) const;
  // Reports the warnings of the unit converted in its turn and puts its output in place;
  // returns the failure.
  std::exception_ptr release(const WalkResult &unit, ConvertedUnit &converted);
  // Fails when another unit of the run was written there; makes the folders.
  void claimOutput(const std::string &output);
  void print(std::string_view line) const;
  void warn(const WalkResult &unit, const std::vector<std::string> &lines);

  const Settings &settings_;
  std::vector<Argument> arguments_;
  BatchTally tally_;
  // The outputs written so far, so that two units never write the same output.
  std::set<std::string> outputs_;
  UnitPath unitPath_;
};

} // namespace unitrev
