/*
 * Parses unit bytes in memory, either keeping the parsed unit or handing back the message of a
 * DcuException.
 */
#include "support/parsedunit.hpp"

namespace unitrev::test {

ParsedUnit::ParsedUnit(const std::vector<std::uint8_t> &bytes, Settings settings)
    : settings_(std::move(settings)), unit_(settings_) {
  unit_.init(bytes);
  // An exception from here leaves the constructor, so no half-parsed ParsedUnit exists; parseError
  // relies on that.
  unit_.parse();
}

std::string parseError(const std::vector<std::uint8_t> &bytes, Settings settings) {
  try {
    ParsedUnit unit(bytes, std::move(settings));
  } catch (const DcuException &error) {
    return error.what();
  }
  return "no error";
}

} // namespace unitrev::test
