// libFuzzer target: the whole path of one unit as the program takes it (loadBytes, the header
// checks, the record loop, the unit text streamed out with its byte order mark), with debug
// on and then with debug and indent off. Bad input must end in a DcuException, never in a
// crash, a hang, a leak, a sanitizer report or memory past libFuzzer's limit.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <vector>

#include "driver/common.hpp"
#include "reader/dcuparser.hpp"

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

void convert(const std::uint8_t *data, std::size_t size, bool verbose) {
  const unitrev::Settings settings = fuzzSettings(verbose);
  DiscardingBuffer buffer;
  std::ostream out(&buffer);
  unitrev::DcuParser unit(settings);
  try {
    unit.loadBytes(std::vector<std::uint8_t>(data, data + size));
    unit.parse();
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
