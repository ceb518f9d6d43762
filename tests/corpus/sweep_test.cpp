// Every real unit beside the project, converted by the program in its own process as a user
// would run it: each must convert or be refused with a report. A crash, a hang, a sanitizer
// report, an error that is not about the unit, or a file left behind by a refused unit fails
// the case. One case per project folder, so that ctest runs them side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/childprocess.hpp"
#include "support/temporarydirectory.hpp"
#include "support/unitfiles.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
using test::ChildRun;
using test::UnitGroup;

const fs::path kCorpus = UNITREV_CORPUS_DIR;
// Far above what any unit needs, even under the sanitizers; only a hang reaches it.
constexpr std::chrono::seconds kTimeLimit{60};

// The program's reports of a unit it refuses; any other kind of report means the program
// failed on something other than the unit's bytes.
const std::string_view kRefusalKinds[] = {"Unit file error: ", "Text encoding error: "};

// Each option set takes other text paths: the debug form writes every raw field and table,
// the plain one leaves them out and writes the listing without alignment.
const std::vector<std::string> kOptionSets[] = {{"-s"}, {"-s", "-d", "-i"}};

bool isRefusal(std::string_view report) {
  for (const std::string_view kind : kRefusalKinds)
    if (report.starts_with(kind))
      return true;
  return false;
}

// Unknown tags are counted by tag, whatever the offset.
std::string refusalGroup(std::string_view report) {
  static const std::regex kOffset(R"((Unknown command: \$[0-9A-F]{2})@\$[0-9A-F]+)");
  return std::regex_replace(std::string(report), kOffset, "$1");
}

std::vector<fs::path> filesBeside(const fs::path &unit) {
  std::vector<fs::path> files;
  for (const fs::directory_entry &entry : fs::directory_iterator(unit.parent_path()))
    if (entry.path() != unit)
      files.push_back(entry.path().filename());
  return files;
}

struct Tally {
  int converted = 0;
  std::map<std::string, int> refusals;

  int refused() const {
    int count = 0;
    for (const auto &[message, units] : refusals)
      count += units;
    return count;
  }

  std::string summary(std::size_t units) const {
    std::string text = fmt::format("{} runs over {} units: {} converted, {} refused", converted +
                                   refused(), units, converted, refused());
    for (const auto &[message, count] : refusals)
      text += fmt::format("\n  {:4}  {}", count, message);
    return text;
  }
};

// Converts the copy of one unit with one option set; returns false after reporting a failure.
bool convertCopy(const fs::path &copy, const std::vector<std::string> &options,
                 const std::string &label, Tally &tally) {
  std::vector<std::string> arguments = options;
  arguments.push_back(copy.string());
  const ChildRun run = test::runChild(UNITREV_EXECUTABLE, arguments, kTimeLimit);
  const std::string what = fmt::format("{} with {}", label, fmt::join(options, " "));
  if (test::hasSanitizerReport(run.err)) {
    ADD_FAILURE() << what << ": sanitizer report\n" << run.err;
    return false;
  }
  if (!run.endedNormally()) {
    ADD_FAILURE() << what << ": " << run.ending() << "\n" << run.out << run.err;
    return false;
  }
  const fs::path output = copy.string() + ".pas";
  const std::vector<fs::path> left = filesBeside(copy);
  if (run.exitStatus == 0) {
    EXPECT_EQ(left, std::vector<fs::path>{output.filename()}) << what << ": converted";
    ++tally.converted;
  } else {
    const std::string_view report = run.lastLine();
    EXPECT_TRUE(isRefusal(report)) << what << ": refused without a report on the unit: "
                                   << run.out;
    EXPECT_EQ(left, std::vector<fs::path>{}) << what << ": refused, but files were left";
    ++tally.refusals[refusalGroup(report)];
  }
  std::error_code ignored;
  fs::remove(output, ignored);
  return true;
}

class CorpusSweepTest : public ::testing::TestWithParam<UnitGroup> {};

TEST_P(CorpusSweepTest, EveryUnitConvertsOrIsRefusedWithAReport) {
  const UnitGroup &group = GetParam();
  if (group.files.empty())
    GTEST_SKIP() << "no real units in " << kCorpus;
  const test::TemporaryDirectory work;
  Tally tally;
  int index = 0;
  for (const fs::path &unit : group.files) {
    // Alone in a folder of its own, since the program also looks for the name in the folders
    // below; below it the unit keeps its own path, with the blank and the non-ASCII letter
    // that real paths hold.
    const fs::path relative = unit.lexically_relative(kCorpus);
    const fs::path copy = work.path() / std::to_string(index++) / relative;
    fs::create_directories(copy.parent_path());
    fs::copy_file(unit, copy);
    for (const std::vector<std::string> &options : kOptionSets)
      if (!convertCopy(copy, options, relative.string(), tally))
        break;
  }
  RecordProperty("converted", tally.converted);
  RecordProperty("refused", tally.refused());
  std::cout << "[  sweep   ] " << group.name << ": " << tally.summary(group.files.size()) << "\n";
}

std::vector<UnitGroup> sweepGroups() {
  std::vector<UnitGroup> groups = test::unitGroupsBelow(kCorpus);
  // A case that skips says that the corpus was not there, rather than running nothing.
  if (groups.empty())
    groups.push_back({"NoCorpus", {}});
  return groups;
}

INSTANTIATE_TEST_SUITE_P(RealUnits, CorpusSweepTest, ::testing::ValuesIn(sweepGroups()),
                         [](const auto &info) { return info.param.name; });

} // namespace
} // namespace unitrev
