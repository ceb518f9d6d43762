// libFuzzer target: the whole conversion of one unit in memory, with debug on and then with
// debug and indent off. Bad input must end in a DcuException, never in a crash, a hang, a
// leak or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "driver/common.hpp"
#include "reader/dcuparser.hpp"

namespace {

unitrev::Settings fuzzSettings(bool verbose) {
  unitrev::Settings settings;
  settings.debug = verbose;
  settings.indent = verbose;
  settings.clock = [] { return unitrev::LocalDateTime{2026, 1, 2, 3, 4, 5, 0}; };
  settings.console = [](std::string_view) {};
  return settings;
}

void convert(const std::uint8_t *data, std::size_t size, bool verbose) {
  const unitrev::Settings settings = fuzzSettings(verbose);
  unitrev::DcuParser unit(settings);
  unit.init(std::vector<std::uint8_t>(data, data + size));
  try {
    unit.parse();
    (void)unit.toString();
  } catch (const unitrev::DcuException &) {
    // A refused unit is a correct outcome.
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  convert(data, size, true);
  convert(data, size, false);
  return 0;
}
