/*
 * Runs the parser over a unit held in memory and returns its text together with the console lines.
 */
#include "support/conversion.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev::test {

Settings testSettings(bool debug, bool indent) {
  Settings settings;
  settings.debug = debug;
  settings.indent = indent;
  settings.clock = [] { return LocalDateTime{2026, 1, 2, 3, 4, 5, 0}; };
  return settings;
}

Conversion convert(const std::vector<std::uint8_t> &unit, Settings settings) {
  Conversion result;
  // Replaces any console the caller set, in this call's own copy of the settings. The lambda
  // refers to result, so it must not be called after convert returns.
  settings.console = [&result](std::string_view line) { result.console.emplace_back(line); };
  DcuParser parser(settings);
  parser.init(unit);
  parser.parse();
  result.text = parser.toString();
  return result;
}

std::vector<std::string> splitLines(const std::string &text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty lines inside the text are kept: "a\n\nb" gives "a", "" and "b". An empty text gives no
  // lines.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

} // namespace unitrev::test
