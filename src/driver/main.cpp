// The program: reads the options, prints the banner and the usage text, converts every
// unit that the file arguments find, and turns errors into reports and the exit status.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batchconverter.hpp"
#include "driver/common.hpp"
#include "driver/errorreport.hpp"
#include "driver/options.hpp"
#include "reader/unittext.hpp"
#include "text/dcustringarray.hpp"

namespace {

using namespace unitrev;

// SOURCE_DATE_EPOCH, the common convention for reproducible output, fixes the time that the
// header comment shows: seconds since 1970-01-01 UTC, shown in UTC.
void useSourceDateEpoch(Settings &settings) {
  const char *value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr)
    return;
  const std::string_view text(value);
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw OptionException(fmt::format(
        "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970-01-01 UTC, not '{}'.",
        consoleText(text)));
  const LocalDateTime time = LocalDateTime::fromUnixSeconds(seconds);
  settings.clock = [time] { return time; };
}

int run(const std::vector<std::string> &arguments, Settings &settings) {
  const DcuStringArray programBanner = banner();
  const std::vector<std::string> files = Options::read(arguments, settings);
  useSourceDateEpoch(settings);
  if (settings.version) {
    writeConsoleLine(settings, programVersion());
    return 0;
  }
  if (files.empty())
    settings.help = true;
  BatchConverter converter(settings, files);
  if (!settings.silent)
    writeConsoleLine(settings, programBanner.toString());
  if (settings.help && !settings.silent) {
    writeConsoleLine(settings, usageText());
    return 0;
  }
  return converter.run();
}

} // namespace

int main(int argc, char *argv[]) {
  Settings settings;
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc), settings);
  } catch (...) {
    writeConsoleLine(settings, consoleText(ErrorReport::line(std::current_exception())));
    return 1;
  }
}
