/*
 * Command-line reading works on one list of arguments that shrinks as options are recognized.
 * Combined short options are split first, then each table row walks the list, removes its matches
 * and hands their values to its setter, which checks and stores them in the settings. Whatever
 * still starts with '-' before optionEnd_ is an error, and the remaining strings are the file
 * arguments. The steps share arguments_ and optionEnd_, which stays valid because erasing or
 * inserting other list elements does not move it.
 */
#include "driver/options.hpp"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <iterator>

namespace unitrev {

namespace {

constexpr std::string_view kEndOfOptions = "--";

// Only plain digits pass: an empty value, a sign, a blank or a hexadecimal prefix is refused
// before any arithmetic.
std::uint32_t parseCodePage(std::string_view value) {
  const auto refuse = [value] {
    return OptionException(fmt::format(
        "Invalid value '{}' for --codepage (-c): a code page is a decimal number from 0 to {}.",
        consoleText(value), UINT32_MAX));
  };
  if (value.empty() ||
      !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw refuse();
  std::uint64_t number = 0;
  for (const char digit : value) {
    // The number is at most UINT32_MAX before each step, so ten times it plus a digit fits in 64
    // bits. 4294967295 is accepted; 4294967296 is refused at its last digit.
    number = number * 10 + static_cast<std::uint64_t>(digit - '0');
    if (number > UINT32_MAX)
      throw refuse();
  }
  return static_cast<std::uint32_t>(number);
}

// An empty value can come from "--output-dir=" or from an empty argument after the option.
std::string outputDirectory(std::string_view value) {
  if (value.empty())
    throw OptionException("The value of --output-dir (-o) must name a folder.");
  return std::string(value);
}

// The bytes of the UTF-8 character that starts with lead, so that a combined short option
// holding a non-ASCII letter is reported whole.
std::size_t characterLength(unsigned char lead) {
  // The ranges are tested from the top down, so each test needs only its lower bound: 0xC3 gives
  // 2, 0xE2 gives 3. ASCII and a stray continuation byte (0x80 to 0xBF) count as 1, so the caller
  // always advances.
  if (lead >= 0xF0)
    return 4;
  if (lead >= 0xE0)
    return 3;
  if (lead >= 0xC0)
    return 2;
  return 1;
}

// The folders of a unit path, separated by ';' or ':', appended in their order; empty
// pieces name no folder.
void addUnitPath(Settings &settings, std::string_view value) {
  while (!value.empty()) {
    // With neither separator left both searches give npos, and the rest is the last piece. "a;b:c"
    // gives a, b and c; "a;;b" gives a and b, as the empty piece has end 0.
    const std::size_t end = std::min(value.find(';'), value.find(':'));
    if (end != 0)
      settings.unitPath.emplace_back(value.substr(0, end));
    value.remove_prefix(end == std::string_view::npos ? value.size() : end + 1);
  }
}

} // namespace

// Processed in this order, each over all arguments: of two forms of a pair the later row
// wins whatever the order on the command line.
const Options::Option Options::kOptions[] = {
    {"--BOM", "-B", false, false, [](Settings &s, std::string_view) { s.bom = true; }},
    {"--bom", "-b", false, false, [](Settings &s, std::string_view) { s.bom = false; }},
    {"--DEBUG", "-D", false, false, [](Settings &s, std::string_view) { s.debug = true; }},
    {"--codepage", "-c", true, false,
     [](Settings &s, std::string_view value) { s.codePage = parseCodePage(value); }},
    {"--debug", "-d", false, false, [](Settings &s, std::string_view) { s.debug = false; }},
    {"--help", "-h", false, true, [](Settings &s, std::string_view) { s.help = true; }},
    {"--INDENT", "-I", false, false, [](Settings &s, std::string_view) { s.indent = true; }},
    {"--indent", "-i", false, false, [](Settings &s, std::string_view) { s.indent = false; }},
    {"--silent", "-s", false, true, [](Settings &s, std::string_view) { s.silent = true; }},
    {"--keep-going", "-k", false, false, [](Settings &s, std::string_view) { s.keepGoing = true; }},
    {"--output-dir", "-o", true, false,
     [](Settings &s, std::string_view value) { s.outputDirectory = outputDirectory(value); }},
    {"--version", "", false, true, [](Settings &s, std::string_view) { s.version = true; }},
    {"--unit-path", "-U", true, false, addUnitPath},
};

// optionEnd_ is searched for in arguments_, so arguments_ must stay declared before it in the
// class: members are initialized in the order of their declaration.
Options::Options(std::vector<std::string> arguments, Settings &settings)
    : arguments_(std::make_move_iterator(arguments.begin()),
                 std::make_move_iterator(arguments.end())),
      optionEnd_(std::find(arguments_.begin(), arguments_.end(), kEndOfOptions)),
      settings_(settings) {}

// Splitting has to come before the table, whose rows compare whole arguments. The check for
// leftovers has to come after it, when the known options and their values are gone; a lone "-" is
// refused there too.
std::vector<std::string> Options::read(std::vector<std::string> arguments, Settings &settings) {
  Options options(std::move(arguments), settings);
  options.splitCombinedShortOptions();
  for (const Option &option : kOptions)
    options.apply(option);
  for (auto at = options.arguments_.begin(); at != options.optionEnd_; ++at) {
    if (at->starts_with('-'))
      throw OptionException("Unrecognized option " + consoleText(*at));
  }
  // The "--" only separates; taken as a file argument it would be a name that matches nothing.
  if (options.optionEnd_ != options.arguments_.end())
    options.arguments_.erase(options.optionEnd_);
  return {std::make_move_iterator(options.arguments_.begin()),
          std::make_move_iterator(options.arguments_.end())};
}

// Replaces "-kc" by "-k" and "-c" in place, so in "-kc 936" the value still follows its option.
// Long options and arguments of fewer than three bytes stay as they are.
void Options::splitCombinedShortOptions() {
  for (auto at = arguments_.begin(); at != optionEnd_;) {
    const std::string &argument = *at;
    if (argument.size() < 3 || argument[0] != '-' || argument[1] == '-') {
      ++at;
      continue;
    }
    for (std::size_t from = 1; from < argument.size();) {
      // The minimum keeps a character cut short at the end of the argument from reaching past it.
      const std::size_t length = std::min(
          characterLength(static_cast<unsigned char>(argument[from])), argument.size() - from);
      std::string option(1, '-');
      option.append(argument, from, length);
      // Inserting before at keeps the pieces in order and leaves the argument being read in place
      // until all are made.
      arguments_.insert(at, std::move(option));
      from += length;
    }
    // Continues behind the pieces, which are not looked at again: one holding a two-byte letter is
    // itself three bytes long and would be split without end.
    at = arguments_.erase(at);
  }
}

// Both ways of taking an option leave at on the argument after what was removed. A repeated option
// calls its setter again, so the last "-c" decides the code page, while each "-U" adds folders.
void Options::apply(const Option &option) {
  const std::string valuePrefix = fmt::format("{}=", option.longName);
  for (auto at = arguments_.begin(); at != optionEnd_;) {
    const std::string &argument = *at;
    if (argument == option.longName ||
        (!option.shortName.empty() && argument == option.shortName)) {
      if (option.takesValue) {
        option.set(settings_, takeValue(at));
      } else {
        at = arguments_.erase(at);
        option.set(settings_, {});
      }
      if (option.once)
        return;
    } else if (option.takesValue && argument.starts_with(valuePrefix)) {
      // Copied before the erase, which ends the life of the string that argument refers to.
      // "--codepage=936" gives "936"; short names have no such form.
      const std::string value = argument.substr(valuePrefix.size());
      at = arguments_.erase(at);
      option.set(settings_, value);
    } else {
      ++at;
    }
  }
}

// The position must lie before optionEnd_, so the next one is at most optionEnd_ itself; that one
// comparison also covers a list without "--". The text is moved out before both elements are
// erased.
std::string Options::takeValue(Position &position) {
  const Position value = std::next(position);
  // The "--" that ends the options is never a value.
  if (value == optionEnd_)
    throw OptionException(fmt::format("Missing value for argument {}.", consoleText(*position)));
  std::string taken = std::move(*value);
  position = arguments_.erase(position, std::next(value));
  return taken;
}

// Written by hand, not built from kOptions: a change to a row, a default or the pattern syntax has
// to be repeated here. The view refers to a string literal and stays valid for the whole run.
std::string_view usageText() {
  return R"(Usage: unitrev [options] [files]
Options (* marks a default):
        --BOM        -B     *Write a UTF-8 byte order mark at the start of each output
        --bom        -b      No byte order mark
        --codepage   -c N    Code page of AnsiChar and AnsiString values that name none.
                             Default 0: the system's ANSI code page; Linux has none, so
                             1252 (Windows Latin 1) is taken.
                             e.g.: -c 936 (GB2312); -c 1252 (Windows Latin 1).
                             The code page numbers are listed at:
          https://learn.microsoft.com/en-us/windows/win32/intl/code-page-identifiers
        --DEBUG      -D     *Show the raw fields and tables of the unit as comments
        --debug      -d      Plain Pascal only
        --help       -h      Show this help message
        --INDENT     -I     *Align the operands of the assembler listing
        --indent     -i      One blank between mnemonic and operands
        --keep-going -k      Convert every unit found and report each failure, instead of
                             stopping at the first one
        --output-dir -o DIR  Write the outputs below DIR, each at its unit's path relative
                             to the folder of its file argument (default: beside the unit)
        --silent     -s      No banner, usage text or file names
        --unit-path  -U DIRS Folders of the units that a unit uses, searched in order;
                             ; or : between them (default: only the units of the run)
        --version            Show the version
Files: the units to convert, each written to its path with ".pas" appended. The last part
of a path may hold *, ?, [abc], [a-f], [!0-9] and {a,b} (quoted, so that the shell leaves
them alone); each is looked for in its folder and in every folder below it. e.g.:
        test.dcu
        a.dcu b.dcu ...
        '*.dcu' 'test????.dcu'
        '../*.dcu'
        -k -o ~/xe-source '/opt/delphi-xe/lib/win32/release/*.dcu')";
}

} // namespace unitrev
