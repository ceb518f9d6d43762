// What the sweep over real units and the mutation test share: the unit files of a folder tree,
// grouped by the project folders directly below it so that ctest can run the groups side by
// side, and one run of the program on one unit with the checks that every run must pass.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace unitrev::test {

struct UnitGroup {
  // Letters, digits and underscores only, so that it can name a test case.
  std::string name;
  std::vector<std::filesystem::path> files;
};

// How test output names a group: by its name, not by its bytes.
inline void PrintTo(const UnitGroup &group, std::ostream *out) {
  *out << group.name << " (" << group.files.size() << " units)";
}

// Every file below the folder whose name ends in ".dcu" in any case, sorted by path; none when
// the folder does not exist.
std::vector<std::filesystem::path> unitFilesBelow(const std::filesystem::path &folder);

// One group per folder directly below root with the units anywhere below it, and one named
// "top" for the units directly in root; groups without units are left out.
std::vector<UnitGroup> unitGroupsBelow(const std::filesystem::path &root);

// The whole content of a file; fails with std::runtime_error when it cannot be read.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path &file);

// True for the program's reports of a unit it refuses ("Unit file error: ...", "Text encoding
// error: ..."). Any other report means that something other than the unit's bytes failed.
bool isRefusalReport(std::string_view report);

// What became of one unit run through the program.
struct UnitRun {
  bool converted = false;
  // The report line of a refused unit.
  std::string report;
  // Empty when the run passed every check, else what went wrong, with the program's output.
  std::string failure;
};

// Runs the program on the unit, which must be alone in its folder, with the options and a
// time limit. A sound run ends with status 0 and leaves just the unit's ".pas" beside it, or
// with status 1, the unit's path and a refusal report as its first line of output, the summary
// as its last and nothing beside it; it never crashes, hangs or trips a sanitizer. The ".pas" is removed afterwards.
UnitRun runUnit(const std::string &program, const std::filesystem::path &unit,
                const std::vector<std::string> &options, std::chrono::milliseconds limit);

} // namespace unitrev::test
