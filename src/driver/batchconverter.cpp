#include "driver/batchconverter.hpp"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <utility>

#include "driver/errorreport.hpp"
#include "driver/inorderjobs.hpp"
#include "driver/interruptcleanup.hpp"

namespace unitrev {

BatchConverter::BatchConverter(const Settings &settings, const std::vector<std::string> &arguments)
    : settings_(settings), unitPath_(settings.unitPath) {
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
  std::vector<std::unique_ptr<UnitConverter>> converters;
  const std::size_t jobs = std::max<std::size_t>(std::min(settings_.jobs, tasks.size()), 1);
  for (std::size_t i = 0; i < jobs; ++i)
    converters.push_back(std::make_unique<UnitConverter>(settings_, unitPath_));
  // Each job may run this far ahead of the unit being reported; every unit in between may
  // hold a written output. A large unit takes as long as hundreds of small ones, and the
  // jobs should not wait for it while the units after it are at hand.
  constexpr std::size_t kAheadPerJob = 128;
  static_assert(Settings::kMaxJobs * kAheadPerJob <= InterruptCleanup::kMaxMarkedFiles);
  std::vector<ConvertedUnit> converted(tasks.size());
  InOrderJobs conversions(
      tasks.size(), jobs, jobs * kAheadPerJob, [&](std::size_t index, std::size_t worker) {
        const Task &task = tasks[index];
        if (task.failure.empty())
          converted[index] = converters[worker]->convert(task.unit.path, outputPath(task.unit));
      });
  for (std::size_t index = 0; index < tasks.size(); ++index) {
    const Task &task = tasks[index];
    // Shown while the unit is converted, or its conversion finished.
    if (task.failure.empty() && !settings_.silent)
      print(task.unit.path);
    conversions.waitFor(index);
    std::string failure = task.failure;
    if (failure.empty()) {
      const std::exception_ptr error = release(task.unit, converted[index]);
      converted[index] = {};
      if (!error) {
        ++tally_.converted;
        continue;
      }
      failure = fmt::format("{}: {}", task.unit.path, ErrorReport::line(error));
    }
    ++tally_.failed;
    print(failure);
    if (settings_.keepGoing)
      continue;
    // The units converted ahead are dropped, their temporary files removed.
    conversions.stop();
    const auto notReached =
        std::count_if(tasks.begin() + static_cast<std::ptrdiff_t>(index) + 1, tasks.end(),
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

std::exception_ptr BatchConverter::release(const WalkResult &unit, ConvertedUnit &converted) {
  warn(unit, converted.readingLines);
  if (!converted.parsed)
    return converted.failure;
  try {
    claimOutput(outputPath(unit));
  } catch (...) {
    return std::current_exception();
  }
  warn(unit, converted.textLines);
  if (converted.failure)
    return converted.failure;
  try {
    converted.output->commit();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

std::string BatchConverter::outputPath(const WalkResult &unit) const {
  if (settings_.outputDirectory.empty())
    return unit.path + ".pas";
  return (std::filesystem::path(settings_.outputDirectory) / (unit.relativePath + ".pas")).string();
}

void BatchConverter::claimOutput(const std::string &output) {
  if (settings_.outputDirectory.empty())
    return;
  const std::filesystem::path path(output);
  // Units of different arguments may stand at the same relative path.
  if (!outputs_.insert(path.lexically_normal().string()).second)
    throw std::filesystem::filesystem_error("Another unit of this run was written to", path,
                                            std::make_error_code(std::errc::file_exists));
  std::filesystem::create_directories(path.parent_path());
}

void BatchConverter::print(std::string_view line) const {
  writeConsoleLine(settings_, consoleText(line));
}

void BatchConverter::warn(const WalkResult &unit, const std::vector<std::string> &lines) {
  for (const std::string &line : lines) {
    ++tally_.warnings;
    print(fmt::format("{}: {}", unit.path, line));
  }
}

} // namespace unitrev
