// The command line: the option table, read in its own order over all arguments into the
// settings, and the file arguments that are left; the usage text that describes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/common.hpp"

namespace unitrev {

class Options {
public:
  // Takes the options out of the arguments (without the program's path), sets them in
  // settings and returns the file arguments, the "--" among them, in command-line order.
  static std::vector<std::string> read(std::vector<std::string> arguments, Settings &settings);

private:
  struct Option {
    std::string_view longName;
    std::string_view shortName;
    bool takesValue;
    // Only the first matching argument is taken; a repeated one is left over as unrecognized.
    bool once;
    void (*set)(Settings &settings, std::string_view value);
  };
  // In the order of processing, each row over all arguments.
  static const Option kOptions[];

  Options(std::vector<std::string> arguments, Settings &settings);

  void splitCombinedShortOptions();
  void apply(const Option &option);
  // The value after an option, removed from the arguments with the option itself.
  std::string takeValue(std::size_t index);
  void erase(std::size_t index, std::size_t count);
  bool isOptionArgument(std::size_t index) const { return index < optionEnd_; }

  std::vector<std::string> arguments_;
  // Options are looked for only before this index: the first "--", or the end.
  std::size_t optionEnd_ = 0;
  Settings &settings_;
};

// The usage text, without a line break after its last line.
std::string_view usageText();

} // namespace unitrev
