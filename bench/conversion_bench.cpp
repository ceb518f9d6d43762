// Whole-unit conversion as the program does it after reading the file: parse, then the unit
// text written out as it is made (to a stream that only counts the bytes), for every bench
// unit, with debug on and off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <streambuf>

#include "benchunits.hpp"

namespace unitrev::bench {
namespace {

// Counts what is written and keeps none of it, so that the conversion is measured without
// the disk.
class CountingBuffer : public std::streambuf {
public:
  std::uint64_t count() const { return count_; }

protected:
  int_type overflow(int_type c) override {
    ++count_;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char *, std::streamsize n) override {
    count_ += static_cast<std::uint64_t>(n);
    return n;
  }

private:
  std::uint64_t count_ = 0;
};

void conversion(benchmark::State &state, bool debug) {
  const Settings settings = benchSettings(debug);
  const std::vector<BenchUnit> &units = benchUnits().units;
  std::uint64_t bytes = 0;
  for (const BenchUnit &unit : units)
    bytes += unit.bytes.size();
  CountingBuffer text;
  std::ostream out(&text);
  for (auto _ : state) {
    for (const BenchUnit &unit : units) {
      DcuParser parser(settings);
      parser.init(unit.bytes);
      parser.parse();
      parser.write(out);
    }
  }
  benchmark::DoNotOptimize(text.count());
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["units"] = static_cast<double>(units.size());
  state.counters["text MB"] =
      static_cast<double>(text.count()) / 1e6 / static_cast<double>(state.iterations());
}

} // namespace

void registerConversionBenchmarks() {
  benchmark::RegisterBenchmark("Conversion/debug", conversion, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Conversion/plain", conversion, false)
      ->Unit(benchmark::kMillisecond);
}

} // namespace unitrev::bench
