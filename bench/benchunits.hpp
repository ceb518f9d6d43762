// The units the benchmarks run over: every real unit beside the project that converts (the
// project units and the Delphi library), or the example units when there are none, parsed
// once and kept for the listing benchmarks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/common.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
class FunctionDefineParser;
}

namespace unitrev::bench {

struct BenchUnit {
  std::string label;
  std::vector<std::uint8_t> bytes;
};

struct UnitSet {
  // "corpus" or "examples".
  std::string source;
  // The units that convert; the others cannot give a whole-unit figure.
  std::vector<BenchUnit> units;
  std::size_t refused = 0;
  std::size_t crashed = 0;
};

// Loaded on first use and kept for the run.
const UnitSet &benchUnits();

// Benchmark settings: no console lines, a fixed clock.
Settings benchSettings(bool debug);

// Every unit of the set parsed with the given settings, and its routines that have code.
class ParsedUnits {
public:
  explicit ParsedUnits(bool debug);
  const std::vector<const FunctionDefineParser *> &routines() const { return routines_; }
  std::uint64_t codeBytes() const { return codeBytes_; }

private:
  Settings settings_; // the parsers keep a reference to it
  std::vector<std::unique_ptr<DcuParser>> units_;
  std::vector<const FunctionDefineParser *> routines_;
  std::uint64_t codeBytes_ = 0;
};

// Registration of the benchmarks of listing_bench.cpp and conversion_bench.cpp, by name:
// "Listing/debug", "Listing/plain", "ZydisReference", "Conversion/debug", "Conversion/plain".
void registerListingBenchmarks();
void registerConversionBenchmarks();

} // namespace unitrev::bench
