// The command line: the option table, read in its own order over all arguments into the
// settings, and the file arguments that are left; the usage text that describes them.
#pragma once

#include <list>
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

  // The arguments in a list, so that taking one out costs the same wherever it stands: the
  // whole reading stays linear in the number of arguments.
  using Arguments = std::list<std::string>;
  using Position = Arguments::iterator;

  Options(std::vector<std::string> arguments, Settings &settings);

  void splitCombinedShortOptions();
  void apply(const Option &option);
  // The value after the option at position, removed from the arguments with the option
  // itself; position moves to the argument after them.
  std::string takeValue(Position &position);

  Arguments arguments_;
  // Options are looked for only before this position: the first "--", or the end.
  Position optionEnd_;
  Settings &settings_;
};

// The usage text, without a line break after its last line.
std::string_view usageText();

} // namespace unitrev
