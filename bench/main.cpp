// Runs the benchmarks, then prints what the targets are about: the time of the listing over
// the time of the reference loop on the same bytes (target: at most 2.0).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fmt/format.h>
#include <map>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "benchunits.hpp"

namespace {

using namespace unitrev::bench;

constexpr double kListingTarget = 2.0;

class SummaryReporter : public benchmark::ConsoleReporter {
public:
  // Colours only on a terminal, so that saved output stays plain text.
  SummaryReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration)
        seconds_[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto reference = seconds_.find("ZydisReference");
    if (reference == seconds_.end() || reference->second <= 0)
      return;
    for (const char *name : {"Listing/debug", "Listing/plain"}) {
      const auto listing = seconds_.find(name);
      if (listing == seconds_.end())
        continue;
      const double ratio = listing->second / reference->second;
      fmt::print("{} / ZydisReference: {:.2f} (target at most {:.1f}: {})\n", name, ratio,
                 kListingTarget, ratio <= kListingTarget ? "met" : "missed");
    }
  }

private:
  std::map<std::string, double> seconds_;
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
