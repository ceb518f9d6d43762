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
    {"-c1252", {"-c1252"}, {}, {}, "Invalid code page \"-1\": not an unsigned decimal number"},
    {"-c last", {"x.dcu", "-c"}, {}, {}, "Missing value for argument -c."},
    {"--codepage last", {"--codepage"}, {}, {}, "Missing value for argument --codepage."},
    // The "--" that ends the options is not a value.
    {"-c before --", {"-c", "--", "1252"}, {}, {}, "Missing value for argument -c."},
    {"too large", {"-c", "4294967296"}, {}, {}, "Overflow in integral conversion"},
    // Digits far past 64 bits must not wrap around into a valid value.
    {"far too large", {"-c", "18446744073709551617"}, {}, {}, "Overflow in integral conversion"},
    {"sign", {"-c", "+1"}, {}, {}, "Invalid code page \"+1\": not an unsigned decimal number"},
    {"empty value",
     {"--codepage="},
     {},
     {},
     "Invalid code page \"\": not an unsigned decimal number"},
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
    {"end of options", {"-b", "--", "-d", "x.dcu"}, {.bom = false}, {"--", "-d", "x.dcu"}, {}},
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
    EXPECT_EQ(settings.unitPath, c.settings.unitPath);
  }
}

TEST(OptionsTest, UsageTextEndsWithoutLineBreakAndNamesTheCodePageList) {
  const std::string_view usage = usageText();
  EXPECT_TRUE(usage.starts_with("Usage: unitrev [options] [files]\n"));
  EXPECT_NE(usage.find("For more information, surf to:\n          "
                       "https://learn.microsoft.com/en-us/windows/win32/intl/"
                       "code-page-identifiers\n"),
            std::string_view::npos);
  EXPECT_TRUE(usage.ends_with("\\win32\\release\\*.dcu\""));
}

} // namespace
} // namespace unitrev
