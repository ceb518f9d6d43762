#include "driver/batchconverter.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <utility>

#include "driver/errorreport.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

BatchConverter::BatchConverter(const Settings &settings, const std::vector<std::string> &arguments)
    : settings_(settings), unitSettings_(settings), unitPath_(settings.unitPath),
      usedUnits_(unitPath_, settings) {
  unitSettings_.console = [this](std::string_view line) { warn(line); };
  for (const std::string &argument : arguments)
    arguments_.push_back({argument, FileWalker(argument)});
}

std::vector<BatchConverter::Task> BatchConverter::findTasks() const {
  DirectoryCache cache;
  std::set<std::pair<DirectoryKey, std::string>> found;
  std::vector<Task> tasks;
  for (const Argument &argument : arguments_) {
    std::vector<WalkResult> results = argument.walker.walk(cache);
    if (results.empty())
      tasks.push_back({{}, fmt::format("No unit file matches '{}'.", argument.text)});
    for (WalkResult &result : results) {
      if (result.failure)
        tasks.push_back({{}, ErrorReport::line(result.failure)});
      // A unit that several arguments find is converted once, where it is first found.
      else if (found.emplace(result.folder, result.name).second)
        tasks.push_back({std::move(result), {}});
    }
  }
  return tasks;
}

int BatchConverter::run() {
  const std::vector<Task> tasks = findTasks();
  for (auto task = tasks.begin(); task != tasks.end(); ++task) {
    std::string failure = task->failure;
    if (failure.empty()) {
      try {
        convert(task->unit);
      } catch (...) {
        failure =
            fmt::format("{}: {}", task->unit.path, ErrorReport::line(std::current_exception()));
      }
      usedUnits_.releaseUnused();
      releaseFreedMemory();
      if (failure.empty()) {
        ++tally_.converted;
        continue;
      }
    }
    ++tally_.failed;
    print(failure);
    if (settings_.keepGoing)
      continue;
    const auto notReached = std::count_if(task + 1, tasks.end(),
                                          [](const Task &later) { return later.failure.empty(); });
    if (notReached > 0)
      print(fmt::format("Stopped at the first failure: {} unit{} not reached "
                        "(--keep-going or -k converts them).",
                        notReached, notReached == 1 ? "" : "s"));
    break;
  }
  if (tally_.needsSummary())
    print(tally_.summary());
  return tally_.failed == 0 ? 0 : 1;
}

void BatchConverter::convert(const WalkResult &unit) {
  currentPath_ = unit.path;
  if (!settings_.silent)
    print(unit.path);
  DcuParser parser(unitSettings_);
  parser.useUnits(&usedUnits_);
  parser.load(unit.path);
  parser.parse();
  // Known while the text is written: a used unit that refers back to this one finds it. Then
  // forgotten, also when the run goes on after a failure of its text.
  const bool remembered = usedUnits_.remember(parser);
  const auto forget = [&] {
    if (remembered)
      usedUnits_.forget(parser.unitName);
  };
  try {
    parser.save(outputPath(unit));
  } catch (...) {
    forget();
    throw;
  }
  forget();
}

void BatchConverter::releaseFreedMemory() {
#if defined(__GLIBC__)
  // The records of the unit just converted lie between the declarations of used units that
  // stay; without this their freed pages stay with the process, and the next large unit adds
  // its records on top.
  malloc_trim(0);
#endif
}

std::string BatchConverter::outputPath(const WalkResult &unit) {
  if (settings_.outputDirectory.empty())
    return unit.path + ".pas";
  const std::filesystem::path output =
      std::filesystem::path(settings_.outputDirectory) / (unit.relativePath + ".pas");
  // Units of different arguments may stand at the same relative path.
  if (!outputs_.insert(output.lexically_normal().string()).second)
    throw std::filesystem::filesystem_error("Another unit of this run was written to", output,
                                            std::make_error_code(std::errc::file_exists));
  std::filesystem::create_directories(output.parent_path());
  return output.string();
}

void BatchConverter::print(std::string_view line) const {
  writeConsoleLine(settings_, consoleText(line));
}

void BatchConverter::warn(std::string_view line) {
  ++tally_.warnings;
  print(fmt::format("{}: {}", currentPath_, line));
}

} // namespace unitrev
