/*
 * Gathers the units the benchmarks run over and parses them for the listing runs. On the first
 * call, benchUnits reads the files below each folder, has every unit converted in a forked child,
 * and keeps the bytes of those whose child reports success, counting the rest as refused or
 * crashed. ParsedUnits then parses the kept units in the calling process, which relies on that
 * sifting because nothing there catches a parse error.
 */
#include "benchunits.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "parsers/code/functiondefineparser.hpp"

namespace unitrev::bench {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> unitFiles(const fs::path &folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A folder that is absent gives an empty list rather than an error, which lets benchUnits fall
  // back to the examples.
  if (!fs::is_directory(folder, error))
    return files;
  for (const fs::directory_entry &entry :
       fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink)) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".dcu" && entry.is_regular_file(error))
      files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting fixes the order of the units.
  std::sort(files.begin(), files.end());
  return files;
}

enum class Outcome { Converted, Refused, Crashed };

bool convertsInProcess(const std::vector<std::uint8_t> &bytes) {
  // A unit must convert in both modes, since the same set serves the runs with debug on and off.
  for (const bool debug : {true, false}) {
    const Settings settings = benchSettings(debug);
    DcuParser unit(settings);
    unit.init(bytes);
    try {
      unit.parse();
      (void)unit.toString();
    } catch (const DcuException &) {
      return false;
    }
  }
  return true;
}

// Each unit is tried in a child process first, as many at a time as there are cores: a unit
// that crashes the conversion (the sweep reports those) must not end the benchmarks.
std::vector<Outcome> tryConversions(const std::vector<std::vector<std::uint8_t>> &units) {
  // Crashed is the starting value because a child ended by a signal reports nothing; only a normal
  // exit replaces it.
  std::vector<Outcome> outcomes(units.size(), Outcome::Crashed);
  // hardware_concurrency may return 0. With a limit of 0 the first pass would call reap with no
  // child to wait for, get false and leave the loop before any unit was tried.
  const std::size_t most = std::max(1u, std::thread::hardware_concurrency());
  std::map<pid_t, std::size_t> running;
  const auto reap = [&] {
    int status = 0;
    const pid_t child = ::waitpid(-1, &status, 0);
    const auto found = running.find(child);
    if (found == running.end())
      return false;
    if (WIFEXITED(status))
      outcomes[found->second] = WEXITSTATUS(status) == 0 ? Outcome::Converted : Outcome::Refused;
    running.erase(found);
    return true;
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (running.size() >= most && !reap())
      break;
    // The child has its own copy of the units, so only its exit status has to come back: 0 for
    // converted, 1 for refused. It leaves by _exit, which skips the exit handlers and stream
    // flushes inherited from the parent.
    const pid_t child = ::fork();
    if (child == 0)
      ::_exit(convertsInProcess(units[i]) ? 0 : 1);
    if (child > 0)
      running.emplace(child, i);
  }
  while (!running.empty() && reap()) {
  }
  return outcomes;
}

// Adds the units of the folder to the set, labelled by the folder's name and their path
// below it.
void loadUnits(UnitSet &set, const std::string &name, const fs::path &folder) {
  const std::vector<fs::path> files = unitFiles(folder);
  std::vector<std::vector<std::uint8_t>> units;
  for (const fs::path &file : files) {
    std::ifstream in(file, std::ios::binary);
    units.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  const std::vector<Outcome> outcomes = tryConversions(units);
  // files, units and outcomes share one index, whatever order the children ended in.
  for (std::size_t i = 0; i < files.size(); ++i) {
    switch (outcomes[i]) {
    case Outcome::Converted:
      set.units.push_back(
          {name + "/" + files[i].lexically_relative(folder).generic_string(), std::move(units[i])});
      break;
    case Outcome::Refused:
      ++set.refused;
      break;
    case Outcome::Crashed:
      ++set.crashed;
      break;
    }
  }
}

} // namespace

const UnitSet &benchUnits() {
  static const UnitSet set = [] {
    // The project units and the Delphi library.
    UnitSet corpus{"corpus", {}, 0, 0};
    loadUnits(corpus, "xe", UNITREV_CORPUS_DIR);
    loadUnits(corpus, "lib", UNITREV_LIBRARY_DIR);
    if (!corpus.units.empty())
      return corpus;
    UnitSet examples{"examples", {}, 0, 0};
    loadUnits(examples, "examples", fs::path(UNITREV_SOURCE_DIR) / "examples");
    return examples;
  }();
  return set;
}

Settings benchSettings(bool debug) {
  Settings settings;
  settings.debug = debug;
  settings.clock = [] { return LocalDateTime{2026, 1, 2, 3, 4, 5, 0}; };
  settings.console = [](std::string_view) {};
  return settings;
}

ParsedUnits::ParsedUnits(bool debug) : settings_(benchSettings(debug)) {
  for (const BenchUnit &source : benchUnits().units) {
    auto unit = std::make_unique<DcuParser>(settings_);
    unit->init(source.bytes);
    unit->parse();
    for (const BaseParser *declaration : unit->declarations) {
      const auto *routine = dynamic_cast<const FunctionDefineParser *>(declaration);
      if (routine != nullptr && !routine->code.empty()) {
        // The pointer refers into the parser's declarations, so it is valid only as long as units_
        // holds that parser.
        routines_.push_back(routine);
        codeBytes_ += routine->code.size();
      }
    }
    units_.push_back(std::move(unit));
  }
}

} // namespace unitrev::bench
