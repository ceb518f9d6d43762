// Every real unit beside the project (the project units and the Delphi library), converted by
// the program in its own process as a user would run it: each must convert or be refused with
// a report. A crash, a hang, a sanitizer report, an error that is not about the unit, or a
// file left behind fails the case, and so does a unit of converting.txt that no longer
// converts. One case per project folder and per group of library units, so that ctest runs
// them side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/temporarydirectory.hpp"
#include "support/unitsweep.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
using test::UnitGroup;

// Far above what any unit needs, even under the sanitizers; only a hang reaches it.
constexpr std::chrono::seconds kTimeLimit{60};

// Each option set takes other text paths: the debug form writes every raw field and table,
// the plain one leaves them out and writes the listing without alignment.
const std::vector<std::string> kOptionSets[] = {{"-s"}, {"-s", "-d", "-i"}};

// The units known to convert, by their listed names ("xe/Project/.../Unit1.dcu",
// "lib/System.dcu"). scripts/update-converting writes the file anew.
const std::set<std::string> &convertingUnits() {
  static const std::set<std::string> units = [] {
    std::set<std::string> paths;
    std::ifstream in(fs::path(UNITREV_SOURCE_DIR) / "tests/corpus/converting.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && !line.starts_with('#'))
        paths.insert(line);
    return paths;
  }();
  return units;
}

// Unknown tags are counted by tag, whatever the offset.
std::string refusalGroup(const std::string &report) {
  static const std::regex kOffset(R"((Unknown command: \$[0-9A-F]{2})@\$[0-9A-F]+)");
  return std::regex_replace(report, kOffset, "$1");
}

struct Tally {
  int converted = 0;
  int refused = 0;
  std::map<std::string, int> refusals;
  std::vector<std::string> newlyConverting;

  std::string summary(std::size_t units) const {
    std::string text = fmt::format("{} units, {} runs: {} converted, {} refused", units,
                                   converted + refused, converted, refused);
    for (const auto &[message, count] : refusals)
      text += fmt::format("\n  {:4}  {}", count, message);
    for (const std::string &unit : newlyConverting)
      text += fmt::format("\n  converts now, add it to converting.txt: {}", unit);
    return text;
  }
};

class CorpusSweepTest : public ::testing::TestWithParam<UnitGroup> {};

TEST_P(CorpusSweepTest, EveryUnitConvertsOrIsRefusedWithAReport) {
  const UnitGroup &group = GetParam();
  if (group.files.empty())
    GTEST_SKIP() << "no real units beside the project";
  const test::TemporaryDirectory work;
  Tally tally;
  int index = 0;
  for (const fs::path &unit : group.files) {
    // Alone in a folder of its own, since the program also looks for the name in the folders
    // below; there the unit keeps its own path, with the blank and the non-ASCII letter that
    // real paths hold.
    const std::string listed = group.listedName(unit);
    const fs::path folder = work.path() / std::to_string(index++);
    const fs::path copy = folder / unit.lexically_relative(group.folder.path);
    fs::create_directories(copy.parent_path());
    fs::copy_file(unit, copy);
    const bool known = convertingUnits().contains(listed);
    bool converts = true;
    for (const std::vector<std::string> &options : kOptionSets) {
      const std::string what = fmt::format("{} with {}", listed, fmt::join(options, " "));
      const test::UnitRun run = test::runUnit(UNITREV_EXECUTABLE, copy, options, kTimeLimit);
      if (!run.failure.empty()) {
        ADD_FAILURE() << what << ": " << run.failure;
        converts = false;
        break;
      }
      if (run.converted) {
        ++tally.converted;
      } else {
        ++tally.refused;
        ++tally.refusals[refusalGroup(run.report)];
        converts = false;
        EXPECT_FALSE(known) << what << ": converted before, now refused: " << run.report;
      }
    }
    if (converts && !known)
      tally.newlyConverting.push_back(listed);
    fs::remove_all(folder);
  }
  RecordProperty("converted", tally.converted);
  RecordProperty("refused", tally.refused);
  std::cout << "[  sweep   ] " << group.name << ": " << tally.summary(group.files.size()) << "\n";
}

INSTANTIATE_TEST_SUITE_P(RealUnits, CorpusSweepTest, ::testing::ValuesIn(test::corpusCaseGroups()),
                         [](const auto &info) { return info.param.name; });

} // namespace
} // namespace unitrev
