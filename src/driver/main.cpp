// The program: reads the options, prints the banner and the usage text, converts every
// file that the file arguments find, and turns the first error into a report and status 1.
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batchconverter.hpp"
#include "driver/common.hpp"
#include "driver/options.hpp"
#include "reader/unittext.hpp"
#include "text/dcustringarray.hpp"

namespace {

using namespace unitrev;

int report(const Settings &settings, std::string_view kind, std::string_view message) {
  writeConsoleLine(settings, fmt::format("{}: {}", kind, message));
  return 1;
}

// The standard library puts its own "filesystem error: " before the message; the report
// names the kind already.
std::string_view fileSystemMessage(const std::filesystem::filesystem_error &error) {
  constexpr std::string_view kLibraryPrefix = "filesystem error: ";
  std::string_view message = error.what();
  if (message.starts_with(kLibraryPrefix))
    message.remove_prefix(kLibraryPrefix.size());
  return message;
}

int run(const std::vector<std::string> &arguments, Settings &settings) {
  const DcuStringArray programBanner = banner();
  const std::vector<std::string> files = Options::read(arguments, settings);
  if (files.empty())
    settings.help = true;
  if (!settings.silent)
    writeConsoleLine(settings, programBanner.toString());
  if (settings.help && !settings.silent) {
    writeConsoleLine(settings, usageText());
    return 0;
  }
  BatchConverter converter(settings);
  for (const std::string &file : files)
    converter.convertArgument(file);
  return 0;
}

} // namespace

int main(int argc, char *argv[]) {
  Settings settings;
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc), settings);
  } catch (const OptionException &error) {
    return report(settings, "Option error", error.what());
  } catch (const std::filesystem::filesystem_error &error) {
    return report(settings, "File system error", fileSystemMessage(error));
  } catch (const EncodingException &error) {
    return report(settings, "Text encoding error", error.what());
  } catch (const DcuException &error) {
    return report(settings, "Unit file error", error.what());
  } catch (const std::exception &error) {
    return report(settings, "Error", error.what());
  }
}
