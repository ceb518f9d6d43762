/*
 * Finds .dcu files below a folder, runs a converter program on one of them as a child process and
 * judges how the run ended. An empty failure text means that the unit was converted and left just
 * its .pas file beside it, or was refused with a recognised report and left nothing. The judgement
 * reads the unit's folder on disk, so the unit must stand alone there, and it is made before the
 * output is deleted.
 */
#include "support/unitsweep.hpp"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>

#include "support/childprocess.hpp"
#include "support/conversion.hpp"

namespace unitrev::test {
namespace {

namespace fs = std::filesystem;

bool isUnitFile(const fs::directory_entry &entry) {
  std::string extension = entry.path().extension().string();
  // tolower is undefined for negative values, hence the unsigned char parameter. Lower case makes
  // .DCU count as well.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::error_code error;
  return extension == ".dcu" && entry.is_regular_file(error);
}

// Works byte by byte and keeps the length: "a-b 1" becomes "a_b_1".
std::string caseName(const std::string &folderName) {
  std::string name;
  for (const unsigned char c : folderName)
    name += std::isalnum(c) ? static_cast<char>(c) : '_';
  return name;
}

std::vector<std::string> namesBeside(const fs::path &unit) {
  std::vector<std::string> names;
  for (const fs::directory_entry &entry : fs::directory_iterator(unit.parent_path()))
    if (entry.path() != unit)
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The report of a run that refused its one unit, without the unit's path before it: the line
// before the summary, after any warnings. Empty when the output does not end that way.
std::string refusalReport(const ChildRun &run, const fs::path &unit) {
  const std::vector<std::string> lines = splitLines(run.out);
  const std::string prefix = unit.string() + ": ";
  // For unit /t/a.dcu, the line "/t/a.dcu: Unit file error: x" followed by the summary gives "Unit
  // file error: x". An empty result fails isRefusalReport, so checkRun treats a missing report as
  // a failure.
  if (lines.size() < 2 || !lines.back().starts_with("0 units converted, 1 failed, ") ||
      !lines[lines.size() - 2].starts_with(prefix))
    return "";
  return lines[lines.size() - 2].substr(prefix.size());
}

// Returns what is wrong with the run, or an empty string. The sanitizer test comes first so that
// its report is named even if the process also ended abnormally; the exit status is looked at
// after a normal end is established.
std::string checkRun(const ChildRun &run, const fs::path &unit) {
  const std::string output = run.out + run.err;
  if (hasSanitizerReport(run.err))
    return "sanitizer report:\n" + run.err;
  if (!run.endedNormally())
    return fmt::format("{}:\n{}", run.ending(), output);
  const std::vector<std::string> left = namesBeside(unit);
  if (run.exitStatus == 0) {
    const std::string expected = unit.filename().string() + ".pas";
    // The comparison is with the whole list, so a missing output and an extra file both fail:
    // a.dcu must leave exactly a.dcu.pas.
    if (left != std::vector<std::string>{expected})
      return fmt::format("converted, but left [{}] beside the unit instead of {}",
                         fmt::join(left, ", "), expected);
    return "";
  }
  if (!isRefusalReport(refusalReport(run, unit)))
    return "refused without a report on the unit:\n" + output;
  if (!left.empty())
    return fmt::format("refused, but left [{}] beside the unit", fmt::join(left, ", "));
  return "";
}

} // namespace

std::vector<fs::path> unitFilesBelow(const fs::path &folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A missing folder gives an empty list instead of the exception that the iterator below would
  // throw.
  if (!fs::is_directory(folder, error))
    return files;
  for (const fs::directory_entry &entry :
       fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink))
    if (isUnitFile(entry))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Units directly in the root form the group "top", which comes first; each folder in the root that
// holds units at any depth forms one more, in order of path.
std::vector<UnitGroup> unitGroupsBelow(const fs::path &root) {
  std::vector<UnitGroup> groups;
  std::error_code error;
  if (!fs::is_directory(root, error))
    return groups;
  UnitGroup top{"top", {}};
  std::vector<fs::path> folders;
  for (const fs::directory_entry &entry : fs::directory_iterator(root)) {
    if (entry.is_directory(error))
      folders.push_back(entry.path());
    else if (isUnitFile(entry))
      top.files.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  std::sort(top.files.begin(), top.files.end());
  if (!top.files.empty())
    groups.push_back(std::move(top));
  // Reserved even when the root has no units of its own, so a folder named top becomes top_.
  std::set<std::string> taken{"top"};
  for (const fs::path &folder : folders) {
    UnitGroup group{caseName(folder.filename().string()), unitFilesBelow(folder)};
    if (group.files.empty())
      continue;
    // Folder names that differ only in punctuation would give the same case name.
    while (!taken.insert(group.name).second)
      group.name += "_";
    groups.push_back(std::move(group));
  }
  return groups;
}

std::vector<std::uint8_t> readFileBytes(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + file.string());
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

bool isRefusalReport(std::string_view report) {
  return report.starts_with("Unit file error: ") || report.starts_with("Text encoding error: ");
}

UnitRun runUnit(const std::string &program, const fs::path &unit,
                const std::vector<std::string> &options, std::chrono::milliseconds limit) {
  std::vector<std::string> arguments = options;
  arguments.push_back(unit.string());
  const ChildRun run = runChild(program, arguments, limit);
  UnitRun result;
  result.failure = checkRun(run, unit);
  // Looks at the exit status alone: a run that exits with 0 but leaves an extra file has both
  // converted set and a failure text.
  result.converted = run.exited && run.exitStatus == 0;
  if (run.exited && run.exitStatus == 1)
    result.report = refusalReport(run, unit);
  std::error_code ignored;
  // Removed after checkRun has looked at it, so that another run on the same unit is not judged by
  // this output. After a refusal there may be no such file, which is no error.
  fs::remove(unit.string() + ".pas", ignored);
  return result;
}

} // namespace unitrev::test
