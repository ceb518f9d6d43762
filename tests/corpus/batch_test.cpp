// All real units beside the project converted in one run that keeps going must give what
// one run per unit gives: the same outputs, byte for byte but for the time of the
// conversion, and the same refusals. Nothing of one unit may leak into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/childprocess.hpp"
#include "support/conversion.hpp"
#include "support/sanitized.hpp"
#include "support/temporarydirectory.hpp"
#include "support/unitsweep.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(UNITREV_CORPUS_DIR).parent_path();
// Far above what the whole corpus needs, even under the sanitizers; only a hang reaches it.
constexpr std::chrono::minutes kBatchLimit{30};
constexpr std::chrono::seconds kUnitLimit{60};
constexpr unsigned kParallelRuns = 3;

// The report lines of failed units ("<path>: <kind>: <message>"), which are the lines that
// name a unit below the corpus and are not the program's own line for a unit it converts.
std::set<std::string> failureLines(const std::string &output) {
  std::set<std::string> lines;
  for (const std::string &line : test::splitLines(output))
    if (line.starts_with(kCorpus.string()) && line.find(".dcu: ") != std::string::npos &&
        !line.ends_with(": Unknown opcode.") && !line.ends_with(": Out of code block."))
      lines.insert(line);
  return lines;
}

// Each output below folder, by its path below it, with the line of the conversion's time
// left out.
std::map<std::string, std::vector<std::string>> outputsBelow(const fs::path &folder) {
  std::map<std::string, std::vector<std::string>> outputs;
  if (!fs::exists(folder))
    return outputs;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file())
      continue;
    const std::vector<std::uint8_t> bytes = test::readFileBytes(entry.path());
    std::vector<std::string> lines = test::splitLines(std::string(bytes.begin(), bytes.end()));
    std::erase_if(lines,
                  [](const std::string &line) { return line.starts_with("Decompiled at: "); });
    outputs.emplace(fs::relative(entry.path(), folder).string(), std::move(lines));
  }
  return outputs;
}

TEST(CorpusBatchTest, OneKeepGoingRunGivesWhatOneRunPerUnitGives) {
  const std::vector<fs::path> units = test::unitFilesBelow(kCorpus);
  if (units.empty())
    GTEST_SKIP() << "no real units in " << kCorpus;
#ifdef UNITREV_SANITIZED
  // It compares texts, as the build without sanitizers does; the sweep runs every unit under
  // them already.
  GTEST_SKIP() << "compared in the build without sanitizers";
#endif
  const test::TemporaryDirectory work;
  const fs::path batch = work.path() / "batch";
  const fs::path single = work.path() / "single";

  const test::ChildRun all =
      test::runChild(UNITREV_EXECUTABLE,
                     {"-k", "-s", "-o", batch.string(), (kCorpus / "*.dcu").string()}, kBatchLimit);
  ASSERT_TRUE(all.endedNormally()) << all.ending() << "\n" << all.err;
  ASSERT_FALSE(test::hasSanitizerReport(all.err)) << all.err;

  std::atomic<std::size_t> next{0};
  std::mutex guard;
  std::set<std::string> singleFailures;
  std::vector<std::string> problems;
  const auto runUnits = [&] {
    for (std::size_t i; (i = next++) < units.size();) {
      const fs::path &unit = units[i];
      // The argument's folder is the unit's own, so the output goes to the same path below
      // the output folder as in the batch.
      const fs::path output = single / fs::relative(unit.parent_path(), kCorpus);
      const test::ChildRun run = test::runChild(
          UNITREV_EXECUTABLE, {"-s", "-o", output.string(), unit.string()}, kUnitLimit);
      const std::lock_guard<std::mutex> lock(guard);
      if (!run.endedNormally() || test::hasSanitizerReport(run.err))
        problems.push_back(fmt::format("{}: {}\n{}", unit.string(), run.ending(), run.err));
      const std::set<std::string> failures = failureLines(run.out);
      singleFailures.insert(failures.begin(), failures.end());
    }
  };
  std::vector<std::thread> workers;
  for (unsigned k = 0; k < kParallelRuns; ++k)
    workers.emplace_back(runUnits);
  for (std::thread &worker : workers)
    worker.join();
  EXPECT_TRUE(problems.empty()) << fmt::format("{}", fmt::join(problems, "\n"));

  EXPECT_EQ(failureLines(all.out), singleFailures);
  const auto batchOutputs = outputsBelow(batch);
  const auto singleOutputs = outputsBelow(single);
  std::vector<std::string> batchNames;
  for (const auto &[name, lines] : batchOutputs)
    batchNames.push_back(name);
  std::vector<std::string> singleNames;
  for (const auto &[name, lines] : singleOutputs)
    singleNames.push_back(name);
  ASSERT_EQ(batchNames, singleNames);
  for (const auto &[name, lines] : batchOutputs) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(lines == singleOutputs.at(name)) << "the batch's output differs";
  }
  // Every unit is either converted or failed, and the summary says how many of each.
  EXPECT_TRUE(all.lastLine().starts_with(fmt::format(
      "{} units converted, {} failed, ", batchOutputs.size(), units.size() - batchOutputs.size())))
      << all.lastLine();
  std::cout << "[  batch   ] " << all.lastLine() << "\n";
}

// The text of an output without the line of the conversion's time.
std::string withoutClock(const fs::path &file) {
  const std::vector<std::uint8_t> bytes = test::readFileBytes(file);
  std::string text(bytes.begin(), bytes.end());
  if (const std::size_t at = text.find("\nDecompiled at: "); at != std::string::npos)
    text.erase(at + 1, text.find('\n', at + 1) - at);
  return text;
}

// Eight jobs print what one job prints, line for line, and write the same outputs: the real
// units are many and of every size, so that the jobs finish them in every order. Plain
// mode, which makes the same units in less time.
TEST(CorpusBatchTest, EightJobsGiveWhatOneJobGives) {
  if (test::unitFilesBelow(kCorpus).empty())
    GTEST_SKIP() << "no real units in " << kCorpus;
#ifdef UNITREV_SANITIZED
  GTEST_SKIP() << "compared in the build without sanitizers";
#endif
  const test::TemporaryDirectory work;
  std::map<std::string, test::ChildRun> runs;
  for (const char *jobs : {"1", "8"})
    runs[jobs] = test::runChild(
        UNITREV_EXECUTABLE,
        {"-k", "-d", "-j", jobs, "-o", (work.path() / jobs).string(), (kCorpus / "*.dcu").string()},
        kBatchLimit);
  ASSERT_TRUE(runs["1"].endedNormally()) << runs["1"].ending() << "\n" << runs["1"].err;
  EXPECT_EQ(runs["8"].ending(), runs["1"].ending());
  EXPECT_TRUE(runs["8"].out == runs["1"].out) << "the reports differ";
  EXPECT_EQ(runs["8"].err, runs["1"].err);
  std::vector<std::string> differing;
  std::size_t compared = 0;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(work.path() / "1")) {
    if (!entry.is_regular_file())
      continue;
    const fs::path other = work.path() / "8" / fs::relative(entry.path(), work.path() / "1");
    ++compared;
    if (!fs::exists(other) || withoutClock(entry.path()) != withoutClock(other))
      differing.push_back(entry.path().string());
  }
  std::size_t written = 0;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(work.path() / "8"))
    written += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(written, compared);
  EXPECT_TRUE(differing.empty()) << fmt::format("{}", fmt::join(differing, "\n"));
}

} // namespace
} // namespace unitrev
