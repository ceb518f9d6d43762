// libFuzzer target: the command line. The input is split at NUL bytes into arguments, which
// go through the option parser; each file argument left is split into its folder and
// pattern, and the pattern of the first is matched against all of them. Bad arguments must
// end in an OptionException, never in a crash, a hang or memory past libFuzzer's limit.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/common.hpp"
#include "driver/filepattern.hpp"
#include "driver/filewalker.hpp"
#include "driver/options.hpp"

namespace {

std::vector<std::string> splitArguments(std::string_view input) {
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::vector<std::string> arguments =
      splitArguments({reinterpret_cast<const char *>(data), size});
  unitrev::Settings settings;
  std::vector<std::string> files;
  try {
    files = unitrev::Options::read(arguments, settings);
  } catch (const unitrev::OptionException &) {
    // A refused command line is a correct outcome; its arguments are still names to match.
    files = arguments;
  }
  if (files.empty())
    return 0;
  try {
    const unitrev::FileWalker first(files.front());
    const unitrev::FilePattern pattern(first.pattern());
    // The walk matches the names of directory entries, which are at most NAME_MAX bytes.
    for (const std::string &name : files)
      (void)pattern.matches(std::string_view(name).substr(0, NAME_MAX));
  } catch (const unitrev::OptionException &) {
    // A pattern whose braces give too many alternatives is refused.
  }
  return 0;
}
