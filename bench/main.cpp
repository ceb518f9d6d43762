// Runs the benchmarks, then judges the targets on the CPU time of a pass, the median of the
// repetitions (--benchmark_repetitions): the conversion and the listing over the bare Zydis
// loop on the same code bytes, measured side by side in this one run. The verdicts are rows
// of the table that scripts/bench prints for bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "benchunits.hpp"

namespace {

using namespace unitrev::bench;

struct Target {
  const char *benchmark;
  const char *what;
  double most; // of the benchmark's time over the reference's
};

constexpr const char *kReference = "ZydisReference";
constexpr Target kTargets[] = {
    {"Conversion/debug", "conversion, debug on", 2.5},
    {"Conversion/plain", "conversion, plain", 2.0},
    {"Listing/debug", "listing, debug on", 1.3},
    {"Listing/plain", "listing, plain", 1.3},
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
  // Colours only on a terminal, so that saved output stays plain text.
  SummaryReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.iterations > 0)
        cpuSeconds_[run.run_name.str()].push_back(run.cpu_accumulated_time /
                                                  static_cast<double>(run.iterations));
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto reference = cpuSeconds_.find(kReference);
    if (reference == cpuSeconds_.end())
      return;
    const double referenceSeconds = median(reference->second);
    fmt::print("\nCPU time of a pass, median of {} repetition(s), over {} ({:.3f} s):\n",
               reference->second.size(), kReference, referenceSeconds);
    for (const Target &target : kTargets) {
      const auto found = cpuSeconds_.find(target.benchmark);
      if (found == cpuSeconds_.end() || referenceSeconds <= 0)
        continue;
      const double seconds = median(found->second);
      const double ratio = seconds / referenceSeconds;
      fmt::print("| {} ÷ Zydis decode+format | {:.2f} ({:.3f} s ÷ {:.3f} s) | ≤ {:.1f} | {} |\n",
                 target.what, ratio, seconds, referenceSeconds, target.most,
                 ratio <= target.most ? "met" : "not met");
    }
  }

private:
  std::map<std::string, std::vector<double>> cpuSeconds_;
};

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  const UnitSet &set = benchUnits();
  std::size_t bytes = 0;
  for (const BenchUnit &unit : set.units)
    bytes += unit.bytes.size();
  const ParsedUnits parsed(true);
  fmt::print("cores: {}; units: {} {} that convert ({} bytes), {} refused, {} crashed; "
             "routines with code: {} ({} bytes)\n",
             std::thread::hardware_concurrency(), set.units.size(), set.source, bytes, set.refused,
             set.crashed, parsed.routines().size(), parsed.codeBytes());
  std::fflush(stdout);
  registerListingBenchmarks();
  registerConversionBenchmarks();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
