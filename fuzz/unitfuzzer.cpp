// libFuzzer target: the whole path of one unit as the program takes it (loadBytes, the header
// checks, the record loop, the unit text streamed out with its byte order mark), with debug
// on and then with debug and indent off; the first time with the input as the first unit it
// uses too, and its own declarations known, so that reading used units and resolving imports
// see bad input. Bad input must end in a DcuException, never in a crash, a hang, a leak, a
// sanitizer report or memory past libFuzzer's limit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <vector>

#include "driver/common.hpp"
#include "reader/dcuparser.hpp"
#include "reader/unitsource.hpp"
#include "reader/usedunits.hpp"

namespace {

// Takes the text and drops it, as a file would take it without holding it.
class DiscardingBuffer : public std::streambuf {
protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char *, std::streamsize count) override { return count; }
};

unitrev::Settings fuzzSettings(bool verbose) {
  unitrev::Settings settings;
  settings.debug = verbose;
  settings.indent = verbose;
  settings.clock = [] { return unitrev::LocalDateTime{2026, 1, 2, 3, 4, 5, 0}; };
  settings.console = [](std::string_view) {};
  return settings;
}

// Hands out the input for the first unit asked for, none for the others: read once more is
// enough to see it as a used unit, and large inputs with many used units stay fast.
class InputSource : public unitrev::UnitSource {
public:
  explicit InputSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::vector<std::uint8_t>> read(std::string_view) override {
    if (handedOut_)
      return std::nullopt;
    handedOut_ = true;
    return bytes_;
  }

private:
  std::vector<std::uint8_t> bytes_;
  bool handedOut_ = false;
};

void convert(const std::uint8_t *data, std::size_t size, bool verbose) {
  const unitrev::Settings settings = fuzzSettings(verbose);
  DiscardingBuffer buffer;
  std::ostream out(&buffer);
  InputSource source(std::vector<std::uint8_t>(data, data + size));
  unitrev::UsedUnits used(source, settings);
  unitrev::DcuParser unit(settings);
  if (verbose)
    unit.useUnits(&used);
  try {
    unit.loadBytes(std::vector<std::uint8_t>(data, data + size));
    unit.parse();
    if (verbose)
      used.remember(unit);
    unit.write(out);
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
