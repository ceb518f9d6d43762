#include "driver/options.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace unitrev {
namespace {

struct Expected {
  bool bom = true;
  bool debug = true;
  bool indent = true;
  bool help = false;
  bool silent = false;
  std::uint32_t codePage = 0;
  bool keepGoing = false;
  std::string outputDirectory = {};
  bool version = false;
  std::vector<std::string> unitPath = {};
};

struct OptionCase {
  const char *what;
  std::vector<std::string> arguments;
  Expected settings;
  std::vector<std::string> files;
  std::optional<std::string> error;
};

const OptionCase kOptionCases[] = {
    // Defaults must not depend on any option being given.
    {"defaults", {"x.dcu"}, {}, {"x.dcu"}, {}},
    // Table order, not command-line order, decides between the two forms of a pair.
    {"-B then -b", {"-B", "-b", "x.dcu"}, {.bom = false}, {"x.dcu"}, {}},
    {"-b then -B", {"-b", "-B", "x.dcu"}, {.bom = false}, {"x.dcu"}, {}},
    {"-D then -d", {"-D", "-d", "x.dcu"}, {.debug = false}, {"x.dcu"}, {}},
    {"-d then -D", {"-d", "-D", "x.dcu"}, {.debug = false}, {"x.dcu"}, {}},
    {"--indent then --INDENT", {"--indent", "--INDENT"}, {.indent = false}, {}, {}},
    // Options may follow the file arguments.
    {"option after a file", {"x.dcu", "-i"}, {.indent = false}, {"x.dcu"}, {}},
    // The three ways to give a code page.
    {"--codepage=", {"--codepage=1252"}, {.codePage = 1252}, {}, {}},
    {"--codepage value", {"--codepage", "1252", "x.dcu"}, {.codePage = 1252}, {"x.dcu"}, {}},
    {"-c value", {"-c", "1252"}, {.codePage = 1252}, {}, {}},
    // The last occurrence wins, whichever form.
    {"last code page", {"-c", "936", "--codepage=1252"}, {.codePage = 1252}, {}, {}},
    // The largest value must not be taken for an overflow.
    {"largest code page", {"-c", "4294967295"}, {.codePage = 4294967295u}, {}, {}},
    // A combined argument holds short options only, so the value cannot be glued on.
    {"-c1252",
     {"-c1252"},
     {},
     {},
     "Invalid value '-1' for --codepage (-c): a code page is a decimal number from 0 to "
     "4294967295."},
    {"-c last", {"x.dcu", "-c"}, {}, {}, "Missing value for argument -c."},
    {"--codepage last", {"--codepage"}, {}, {}, "Missing value for argument --codepage."},
    // The "--" that ends the options is not a value.
    {"-c before --", {"-c", "--", "1252"}, {}, {}, "Missing value for argument -c."},
    {"too large",
     {"-c", "4294967296"},
     {},
     {},
     "Invalid value '4294967296' for --codepage (-c): a code page is a decimal number from 0 to "
     "4294967295."},
    // Digits far past 64 bits must not wrap around into a valid value.
    {"far too large",
     {"-c", "18446744073709551617"},
     {},
     {},
     "Invalid value '18446744073709551617' for --codepage (-c): a code page is a decimal number "
     "from 0 to 4294967295."},
    {"sign",
     {"-c", "+1"},
     {},
     {},
     "Invalid value '+1' for --codepage (-c): a code page is a decimal number from 0 to "
     "4294967295."},
    {"empty value",
     {"--codepage="},
     {},
     {},
     "Invalid value '' for --codepage (-c): a code page is a decimal number from 0 to 4294967295."},
    // A control byte in a value is shown escaped, never sent to the terminal.
    {"control byte",
     {"-c", "1\x1B"},
     {},
     {},
     "Invalid value '1#27' for --codepage (-c): a code page is a decimal number from 0 to "
     "4294967295."},
    {"unknown short", {"-x"}, {}, {}, "Unrecognized option -x"},
    // Names are case-sensitive.
    {"wrong case", {"--Bom"}, {}, {}, "Unrecognized option --Bom"},
    {"lone hyphen", {"x.dcu", "-"}, {}, {}, "Unrecognized option -"},
    {"help and silent", {"--help", "-s", "x.dcu"}, {.help = true, .silent = true}, {"x.dcu"}, {}},
    {"combined", {"-bds", "x.dcu"}, {.bom = false, .debug = false, .silent = true}, {"x.dcu"}, {}},
    // A combined argument with an unknown letter reports that letter alone.
    {"combined unknown", {"-bq"}, {}, {}, "Unrecognized option -q"},
    // --help and --silent are taken once; the repeat is left over.
    {"help twice", {"--help", "-h"}, {}, {}, "Unrecognized option -h"},
    {"silent twice", {"-ss"}, {}, {}, "Unrecognized option -s"},
    // Folders of a unit path split at ';' and ':', every occurrence adding its own in order;
    // empty pieces name no folder (the current one would be searched by accident).
    {"unit path",
     {"-U", "a;b:c", "x.dcu", "--unit-path=d", "--unit-path", ";;e:"},
     {.unitPath = {"a", "b", "c", "d", "e"}},
     {"x.dcu"},
     {}},
    {"-U last", {"x.dcu", "-U"}, {}, {}, "Missing value for argument -U."},
    // After "--" nothing is an option, and the "--" stays a file argument.
    // After "--" nothing is an option; the "--" itself is no file argument, a second one is.
    {"end of options",
     {"-b", "--", "-d", "x.dcu", "--"},
     {.bom = false},
     {"-d", "x.dcu", "--"},
     {}},
    {"keep going", {"-k", "x.dcu", "--keep-going"}, {.keepGoing = true}, {"x.dcu"}, {}},
    {"combined keep going", {"-ks", "x.dcu"}, {.silent = true, .keepGoing = true}, {"x.dcu"}, {}},
    {"output folder", {"-o", "out", "x.dcu"}, {.outputDirectory = "out"}, {"x.dcu"}, {}},
    {"last output folder",
     {"--output-dir=a", "x.dcu", "--output-dir", "b"},
     {.outputDirectory = "b"},
     {"x.dcu"},
     {}},
    {"-o last", {"x.dcu", "-o"}, {}, {}, "Missing value for argument -o."},
    {"empty output folder",
     {"-o", "", "x.dcu"},
     {},
     {},
     "The value of --output-dir (-o) must name a folder."},
    {"version", {"--version"}, {.version = true}, {}, {}},
    // --version has no short form: an empty argument must not stand for it.
    {"empty argument", {""}, {}, {""}, {}},
    {"-V", {"-V"}, {}, {}, "Unrecognized option -V"},
};

TEST(OptionsTest, ReadsTheTableInItsOrder) {
  for (const OptionCase &c : kOptionCases) {
    SCOPED_TRACE(c.what);
    Settings settings;
    if (c.error) {
      try {
        Options::read(c.arguments, settings);
        ADD_FAILURE() << "no error";
      } catch (const OptionException &error) {
        EXPECT_EQ(error.what(), *c.error);
      }
      continue;
    }
    EXPECT_EQ(Options::read(c.arguments, settings), c.files);
    EXPECT_EQ(settings.bom, c.settings.bom);
    EXPECT_EQ(settings.debug, c.settings.debug);
    EXPECT_EQ(settings.indent, c.settings.indent);
    EXPECT_EQ(settings.help, c.settings.help);
    EXPECT_EQ(settings.silent, c.settings.silent);
    EXPECT_EQ(settings.codePage, c.settings.codePage);
    EXPECT_EQ(settings.keepGoing, c.settings.keepGoing);
    EXPECT_EQ(settings.outputDirectory, c.settings.outputDirectory);
    EXPECT_EQ(settings.version, c.settings.version);
    EXPECT_EQ(settings.unitPath, c.settings.unitPath);
  }
}

// A shell expands a pattern into as many arguments as a folder holds: taking the options out
// of a long command line must not move the rest of it for each one (which took minutes for
// this one), and must keep the order of what is left.
TEST(OptionsTest, ALongCommandLineIsReadInOrder) {
  constexpr int kRepeats = 100000;
  std::vector<std::string> arguments;
  std::vector<std::string> files;
  for (int i = 0; i < kRepeats; ++i) {
    const std::string number = std::to_string(i);
    arguments.insert(arguments.end(), {"-bd", "-U", "d" + number, "f" + number + ".dcu",
                                       "--codepage=" + number});
    files.push_back("f" + number + ".dcu");
  }
  arguments.insert(arguments.end(), {"--", "-i"});
  files.push_back("-i");
  Settings settings;
  EXPECT_EQ(Options::read(arguments, settings), files);
  EXPECT_FALSE(settings.bom);
  EXPECT_FALSE(settings.debug);
  EXPECT_TRUE(settings.indent);
  EXPECT_EQ(settings.codePage, static_cast<std::uint32_t>(kRepeats - 1));
  ASSERT_EQ(settings.unitPath.size(), static_cast<std::size_t>(kRepeats));
  const std::string last = std::to_string(kRepeats - 1);
  EXPECT_EQ(settings.unitPath.back(), "d" + last);
}

TEST(OptionsTest, UsageTextNamesEveryOptionOfTheTable) {
  const std::string_view usage = usageText();
  EXPECT_TRUE(usage.starts_with("Usage: unitrev [options] [files]\n"));
  EXPECT_FALSE(usage.ends_with("\n"));
  for (const char *option :
       {"--BOM        -B", "--bom        -b", "--codepage   -c N", "--DEBUG      -D",
        "--debug      -d", "--help       -h", "--INDENT     -I", "--indent     -i",
        "--keep-going -k", "--output-dir -o DIR", "--silent     -s", "--version "}) {
    SCOPED_TRACE(option);
    EXPECT_NE(usage.find(option), std::string_view::npos);
  }
  // The default code page as the program takes it on Linux.
  EXPECT_NE(usage.find("1252 (Windows Latin 1) is taken"), std::string_view::npos);
  EXPECT_NE(usage.find("\n          https://learn.microsoft.com/en-us/windows/win32/intl/"
                       "code-page-identifiers\n"),
            std::string_view::npos);
}

} // namespace
} // namespace unitrev
