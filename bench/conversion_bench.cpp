// Whole-unit conversion as the program does it after reading the file: parse, then the unit
// text, for the bench units of one size class at a time, with debug on and off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <string>
#include <vector>

#include "benchunits.hpp"

namespace unitrev::bench {
namespace {

struct SizeClass {
  const char *name;
  std::size_t below; // bytes; a unit belongs to the first class it is smaller than
};

constexpr SizeClass kSizeClasses[] = {
    {"small", 16 * 1024},
    {"medium", 256 * 1024},
    {"large", std::numeric_limits<std::size_t>::max()},
};

std::vector<const BenchUnit *> unitsOfClass(std::size_t index) {
  const std::size_t above = index == 0 ? 0 : kSizeClasses[index - 1].below;
  std::vector<const BenchUnit *> units;
  for (const BenchUnit &unit : benchUnits().units)
    if (unit.bytes.size() >= above && unit.bytes.size() < kSizeClasses[index].below)
      units.push_back(&unit);
  return units;
}

void conversion(benchmark::State &state, std::vector<const BenchUnit *> units, bool debug) {
  const Settings settings = benchSettings(debug);
  std::uint64_t bytes = 0;
  for (const BenchUnit *unit : units)
    bytes += unit->bytes.size();
  for (auto _ : state) {
    for (const BenchUnit *unit : units) {
      DcuParser parser(settings);
      parser.init(unit->bytes);
      parser.parse();
      benchmark::DoNotOptimize(parser.toString());
    }
  }
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["units"] = static_cast<double>(units.size());
  state.counters["KB"] = static_cast<double>(bytes) / 1e3;
}

} // namespace

void registerConversionBenchmarks() {
  for (std::size_t i = 0; i < std::size(kSizeClasses); ++i) {
    const std::vector<const BenchUnit *> units = unitsOfClass(i);
    if (units.empty())
      continue;
    for (const bool debug : {true, false})
      benchmark::RegisterBenchmark(
          fmt::format("Conversion/{}/{}", kSizeClasses[i].name, debug ? "debug" : "plain").c_str(),
          conversion, units, debug)
          ->Unit(benchmark::kMillisecond);
  }
}

} // namespace unitrev::bench
