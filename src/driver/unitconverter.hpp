// The conversion of the units of a run on one of its jobs: each unit is read, parsed and its
// text written to a temporary file, which waits for the unit's turn to be reported and
// renamed over the output. The console lines of the conversion are kept with the unit, apart
// by when they came: a unit whose output the run refuses in its turn (another unit wrote it)
// gives none of the lines of its text, as the text would not have been made.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "driver/atomicfile.hpp"
#include "driver/common.hpp"
#include "reader/unitsource.hpp"
#include "reader/usedunits.hpp"

namespace unitrev {

// What became of one unit, kept for its turn.
struct ConvertedUnit {
  // The listing's console lines while the unit was read and parsed.
  std::vector<std::string> readingLines;
  // The unit was read and parsed; the rest concerns its output.
  bool parsed = false;
  // The listing's console lines while its text was written.
  std::vector<std::string> textLines;
  // The output written whole, waiting to be committed; null after a failure.
  std::unique_ptr<AtomicFile> output;
  // The first failure; no output then.
  std::exception_ptr failure;
};

class UnitConverter {
public:
  // Each converter keeps its own used units: a unit being converted is known to the units it
  // uses only while it is, and only to its own converter, so that a unit's text does not
  // depend on what else the run converts at the same time.
  UnitConverter(const Settings &settings, UnitSource &unitPath);
  UnitConverter(const UnitConverter &) = delete;
  UnitConverter &operator=(const UnitConverter &) = delete;

  // Converts the unit at path into a temporary file for target, placed in target's folder or,
  // when that is not there yet, in the nearest folder above it: the run makes the folders of
  // an output only in the unit's turn. Never throws: failures are kept in the result.
  ConvertedUnit convert(const std::string &path, const std::string &target);

private:
  Settings settings_;
  UsedUnits usedUnits_;
  // Where the console lines of the listing go.
  std::vector<std::string> *lines_ = nullptr;
};

} // namespace unitrev
