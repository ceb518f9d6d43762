// The program as a whole, run as its own process in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "driver/options.hpp"
#include "reader/unittext.hpp"
#include "support/colorunits.hpp"
#include "support/conversion.hpp"
#include "support/temporarydirectory.hpp"
#include "support/unitwriter.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev {
namespace {

using test::TemporaryDirectory;
using test::UnitWriter;

struct ProgramRun {
  int status;
  std::string output; // standard output and standard error together
};

std::string shellQuoted(const std::string &text) {
  std::string quoted = "'";
  for (const char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ProgramRun runProgram(const std::filesystem::path &folder,
                      const std::vector<std::string> &arguments) {
  std::string command = "cd ";
  command += shellQuoted(folder.string());
  command += " && ";
  command += shellQuoted(UNITREV_EXECUTABLE);
  for (const std::string &argument : arguments) {
    command += ' ';
    command += shellQuoted(argument);
  }
  command += " 2>&1";
  FILE *pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return {-1, "popen failed"};
  ProgramRun run{-1, {}};
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

const std::string kBom = "\xEF\xBB\xBF";

std::string bannerText() { return banner().toString() + "\n"; }

std::vector<std::uint8_t> smallUnit() {
  return UnitWriter().header().sourceFile("x.pas").endOfUnit().data();
}

// The unit text without the line that holds the time of the conversion.
std::vector<std::string> withoutClock(const std::string &text) {
  std::vector<std::string> lines = test::splitLines(text);
  std::erase_if(lines, [](const std::string &line) { return line.starts_with("Decompiled at: "); });
  return lines;
}

std::vector<std::string> expectedLines(bool debug) {
  return withoutClock(test::convert(smallUnit(), test::testSettings(debug)).text);
}

TEST(DriverEndToEndTest, UsageWhenNoFileIsGiven) {
  struct Case {
    const char *what;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"no arguments", {}},
      // Options alone leave no file argument.
      {"options only", {"-d"}},
      // Help with files shows the usage and converts nothing.
      {"help with a file", {"--help", "x.dcu"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    folder.write("x.dcu", smallUnit());
    const ProgramRun run = runProgram(folder.path(), c.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, bannerText() + std::string(usageText()) + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "x.dcu.pas"));
  }
}

TEST(DriverEndToEndTest, SilentAlonePrintsNothing) {
  TemporaryDirectory folder;
  const ProgramRun run = runProgram(folder.path(), {"-s"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

TEST(DriverEndToEndTest, OptionErrorEndsTheRunBeforeTheBanner) {
  TemporaryDirectory folder;
  folder.write("x.dcu", smallUnit());
  const ProgramRun run = runProgram(folder.path(), {"x.dcu", "-x"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Option error: Unrecognized option -x\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "x.dcu.pas"));
}

TEST(DriverEndToEndTest, ConvertsEveryMatchBesideItself) {
  struct Case {
    const char *what;
    std::vector<std::string> arguments;
    bool bom;
    bool debug;
    bool silent;
  };
  const Case cases[] = {
      {"defaults", {"x.dcu"}, true, true, false},
      {"no BOM", {"-b", "x.dcu"}, false, true, false},
      {"combined -bds", {"-bds", "x.dcu"}, false, false, true},
      // Silent wins over help when both are given.
      {"help and silent", {"--help", "-s", "x.dcu"}, true, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    folder.write("x.dcu", smallUnit());
    folder.write("sub/x.dcu", smallUnit());
    const ProgramRun run = runProgram(folder.path(), c.arguments);
    EXPECT_EQ(run.status, 0);
    if (c.silent) {
      EXPECT_EQ(run.output, "");
    } else {
      ASSERT_TRUE(run.output.starts_with(bannerText()));
      std::vector<std::string> printed = test::splitLines(run.output.substr(bannerText().size()));
      std::sort(printed.begin(), printed.end());
      EXPECT_EQ(printed, (std::vector<std::string>{"./sub/x.dcu", "./x.dcu"}));
    }
    for (const char *output : {"x.dcu.pas", "sub/x.dcu.pas"}) {
      SCOPED_TRACE(output);
      std::string text = folder.read(output);
      EXPECT_EQ(text.starts_with(kBom), c.bom);
      if (c.bom)
        text.erase(0, kBom.size());
      EXPECT_EQ(withoutClock(text), expectedLines(c.debug));
    }
  }
}

TEST(DriverEndToEndTest, UsedUnitsFromTheUnitPathAndTheRun) {
  struct Case {
    const char *fault;
    std::vector<std::string> arguments;
    const char *favourite;
  };
  const Case cases[] = {
      {"no used unit at hand", {"-s", "-d", "src/Paint.dcu"}, "Favourite = Colors.TColor($02);"},
      {"unit path", {"-s", "-d", "-U", "none:lib", "src/Paint.dcu"}, "Favourite = Blue;"},
      // Found by the walk of the same argument, whichever of the two the walk lists first.
      {"unit of the run", {"-s", "-d", "run/*.dcu"}, "Favourite = Blue;"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fault);
    TemporaryDirectory folder;
    folder.write("lib/Colors.dcu", test::colorsUnit());
    folder.write("src/Paint.dcu", test::paintUnit());
    folder.write("run/colors.dcu", test::colorsUnit());
    folder.write("run/Paint.dcu", test::paintUnit());
    const ProgramRun run = runProgram(folder.path(), c.arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string paint =
        c.arguments.back().starts_with("run") ? "run/Paint.dcu.pas" : "src/Paint.dcu.pas";
    EXPECT_NE(folder.read(paint).find(c.favourite), std::string::npos) << folder.read(paint);
  }
}

TEST(DriverEndToEndTest, PatternWithoutMatchConvertsNothing) {
  TemporaryDirectory folder;
  folder.write("x.dcu", smallUnit());
  const ProgramRun run = runProgram(folder.path(), {"-s", "*.dpu"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_FALSE(std::filesystem::exists(folder / "x.dcu.pas"));
}

TEST(DriverEndToEndTest, FailingUnitEndsTheBatch) {
  TemporaryDirectory folder;
  folder.write("a.dcu", smallUnit());
  folder.write("b.dcu", UnitWriter().header(test::kCompiledAt, 0, 0x1500034B).endOfUnit().data());
  folder.write("c.dcu", smallUnit());
  const ProgramRun run = runProgram(folder.path(), {"a.dcu", "b.dcu", "c.dcu"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            bannerText() + "./a.dcu\n./b.dcu\nUnit file error: Unknown Delphi unit version.\n");
  EXPECT_TRUE(std::filesystem::exists(folder / "a.dcu.pas"));
  EXPECT_FALSE(std::filesystem::exists(folder / "b.dcu.pas"));
  EXPECT_FALSE(std::filesystem::exists(folder / "b.dcu.pas.tmp"));
  EXPECT_FALSE(std::filesystem::exists(folder / "c.dcu.pas"));
}

TEST(DriverEndToEndTest, TruncatedUnitFailsWithoutOutput) {
  const std::vector<std::uint8_t> whole = smallUnit();
  // Empty file, inside the magic, one byte short of the header, after the source-file tag,
  // inside its name, inside its date.
  for (const std::size_t cut : {0u, 3u, 16u, 18u, 21u, 25u}) {
    SCOPED_TRACE(cut);
    TemporaryDirectory folder;
    folder.write("x.dcu", std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut));
    const ProgramRun run = runProgram(folder.path(), {"-s", "x.dcu"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.starts_with("Unit file error: Unit data ends early")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.dcu.pas"));
  }
}

// The text goes to the file as it is made: a unit that fails half-way through its text must
// leave the previous output as it was and no temporary file.
TEST(DriverEndToEndTest, UnitFailingInItsTextKeepsThePreviousOutput) {
  TemporaryDirectory folder;
  folder.write("x.dcu", UnitWriter()
                            .header()
                            .sourceFile("x.pas")
                            .constant({"Undecodable", 0x40}, 99, 1)
                            .endOfUnit()
                            .data());
  folder.write("x.dcu.pas", {'o', 'l', 'd'});
  const ProgramRun run = runProgram(folder.path(), {"-s", "x.dcu"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Unit file error: Unknown type: Unknown, its value need to be deduced.\n");
  EXPECT_EQ(folder.read("x.dcu.pas"), "old");
  EXPECT_FALSE(std::filesystem::exists(folder / "x.dcu.pas.tmp"));
}

TEST(DriverEndToEndTest, OutputThatCannotBeWrittenIsAFileSystemError) {
  TemporaryDirectory folder;
  folder.write("x.dcu", smallUnit());
  // A folder in the place of the output cannot be replaced by a file, whoever runs the test.
  folder.write("x.dcu.pas/keep", {});
  const ProgramRun run = runProgram(folder.path(), {"-s", "x.dcu"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.starts_with("File system error: Cannot replace the file")) << run.output;
  EXPECT_TRUE(std::filesystem::is_directory(folder / "x.dcu.pas"));
  EXPECT_FALSE(std::filesystem::exists(folder / "x.dcu.pas.tmp"));
}

TEST(DriverEndToEndTest, ReadOnlyFolderIsAFileSystemError) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "permissions do not stop the superuser from writing";
  TemporaryDirectory folder;
  folder.write("locked/x.dcu", smallUnit());
  std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec);
  const ProgramRun run = runProgram(folder.path(), {"-s", "locked/x.dcu"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.starts_with("File system error: Cannot create the file")) << run.output;
}

TEST(DriverEndToEndTest, FolderErrorsAreFileSystemErrors) {
  struct Case {
    const char *what;
    const char *argument;
  };
  const Case cases[] = {
      {"missing folder", "missing/x.dcu"},
      // A matching directory is converted like a file and cannot be read as one.
      {"matching directory", "*.dcu"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    folder.makeDirectory("sub.dcu");
    const ProgramRun run = runProgram(folder.path(), {"-s", c.argument});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.starts_with("File system error: ")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
  }
}

} // namespace
} // namespace unitrev
