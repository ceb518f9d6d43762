// The program as a whole, run as its own process in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "driver/common.hpp"
#include "driver/options.hpp"
#include "reader/unittext.hpp"
#include "support/colorunits.hpp"
#include "support/conversion.hpp"
#include "support/temporarydirectory.hpp"
#include "support/unitwriter.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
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

// Runs the program in folder; shellPrefix comes before it in the shell's command line
// (variable settings, a ulimit).
ProgramRun runProgram(const fs::path &folder, const std::vector<std::string> &arguments,
                      const std::string &shellPrefix = "") {
  std::string command = "cd ";
  command += shellQuoted(folder.string());
  command += " && ";
  command += shellPrefix;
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
constexpr const char *kBadVersion = "Unit file error: Unknown Delphi unit version.";

std::string bannerText() { return banner().toString() + "\n"; }

// A whole unit file whose main source file names it, so that outputs tell units apart.
std::vector<std::uint8_t> unitFile(std::string_view source = "x.pas") {
  return UnitWriter().header().sourceFile(source).endOfUnit().file();
}

std::vector<std::uint8_t> otherVersionFile() {
  return UnitWriter().header(test::kCompiledAt, 0, 0x1500034B).endOfUnit().file();
}

// The unit text without the line that holds the time of the conversion.
std::vector<std::string> withoutClock(const std::string &text) {
  std::vector<std::string> lines = test::splitLines(text);
  std::erase_if(lines, [](const std::string &line) { return line.starts_with("Decompiled at: "); });
  return lines;
}

std::vector<std::string> expectedLines(bool debug, std::string_view source = "x.pas") {
  return withoutClock(test::convert(unitFile(source), test::testSettings(debug)).text);
}

// The output file's text without its byte order mark.
std::string outputText(const TemporaryDirectory &folder, const std::string &relative) {
  std::string text = folder.read(relative);
  if (text.starts_with(kBom))
    text.erase(0, kBom.size());
  return text;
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
    folder.write("x.dcu", unitFile());
    const ProgramRun run = runProgram(folder.path(), c.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, bannerText() + std::string(usageText()) + "\n");
    EXPECT_FALSE(fs::exists(folder / "x.dcu.pas"));
  }
}

TEST(DriverEndToEndTest, SilentAlonePrintsNothing) {
  TemporaryDirectory folder;
  const ProgramRun run = runProgram(folder.path(), {"-s"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

TEST(DriverEndToEndTest, VersionIsPrintedAlone) {
  for (const std::vector<std::string> &arguments :
       {std::vector<std::string>{"--version"}, {"-s", "--version", "x.dcu"}}) {
    SCOPED_TRACE(arguments.size());
    TemporaryDirectory folder;
    folder.write("x.dcu", unitFile());
    const ProgramRun run = runProgram(folder.path(), arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::string(programVersion()) + "\n");
    EXPECT_FALSE(fs::exists(folder / "x.dcu.pas"));
  }
}

TEST(DriverEndToEndTest, OptionErrorEndsTheRunBeforeTheBanner) {
  struct Case {
    const char *what;
    std::vector<std::string> arguments;
    std::string shellPrefix;
    std::string output;
  };
  const Case cases[] = {
      {"unknown option", {"x.dcu", "-x"}, "", "Option error: Unrecognized option -x\n"},
      {"bad code page",
       {"-c", "cp1252", "x.dcu"},
       "",
       "Option error: Invalid value 'cp1252' for --codepage (-c): a code page is a decimal "
       "number from 0 to 4294967295.\n"},
      // 2^11 names: refused before the walk, not expanded into thousands of patterns.
      {"pattern of too many names",
       {"{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}.dcu", "x.dcu"},
       "",
       "Option error: The pattern '{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}.dcu' "
       "stands for more than 1024 names.\n"},
      {"no jobs",
       {"-j", "0", "x.dcu"},
       "",
       "Option error: Invalid value '0' for --jobs (-j): the number of jobs is a decimal number "
       "from 1 to 128.\n"},
      {"jobs without a value",
       {"x.dcu", "--jobs"},
       "",
       "Option error: Missing value for argument --jobs.\n"},
      {"bad SOURCE_DATE_EPOCH",
       {"x.dcu"},
       "SOURCE_DATE_EPOCH=yesterday ",
       "Option error: SOURCE_DATE_EPOCH must be a whole number of seconds since 1970-01-01 UTC, "
       "not 'yesterday'.\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    folder.write("x.dcu", unitFile());
    const ProgramRun run = runProgram(folder.path(), c.arguments, c.shellPrefix);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, c.output);
    EXPECT_FALSE(fs::exists(folder / "x.dcu.pas"));
  }
}

TEST(DriverEndToEndTest, ConvertsEveryMatchBesideItselfFilesBeforeSubfolders) {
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
    // The subfolder sorts before the file, but a folder's files come first.
    folder.write("a/x.dcu", unitFile());
    folder.write("x.dcu", unitFile());
    const ProgramRun run = runProgram(folder.path(), c.arguments);
    EXPECT_EQ(run.status, 0);
    const std::string summary = "2 units converted, 0 failed, 0 warnings\n";
    EXPECT_EQ(run.output, c.silent ? summary : bannerText() + "./x.dcu\n./a/x.dcu\n" + summary);
    for (const char *output : {"x.dcu.pas", "a/x.dcu.pas"}) {
      SCOPED_TRACE(output);
      EXPECT_EQ(folder.read(output).starts_with(kBom), c.bom);
      EXPECT_EQ(withoutClock(outputText(folder, output)), expectedLines(c.debug));
    }
  }
}

TEST(DriverEndToEndTest, UsedUnitsFromTheUnitPath) {
  struct Case {
    const char *fault;
    std::vector<std::string> arguments;
    const char *favourite;
  };
  const Case cases[] = {
      {"no used unit at hand", {"-s", "-d", "src/Paint.dcu"}, "Favourite = Colors.TColor($02);"},
      {"unit path", {"-s", "-d", "-U", "none:lib", "src/Paint.dcu"}, "Favourite = Blue;"},
      // A unit's text does not depend on what else the run converts.
      {"unit of the run alone", {"-s", "-d", "src/*.dcu"}, "Favourite = Colors.TColor($02);"},
      {"the run's folder on the path", {"-s", "-d", "-U", "src", "src/*.dcu"}, "Favourite = Blue;"},
      // Nor on what the other jobs convert at the same time.
      {"units of the run on jobs",
       {"-s", "-d", "-j", "2", "src/*.dcu"},
       "Favourite = Colors.TColor($02);"},
      {"the run's folder on the path, on jobs",
       {"-s", "-d", "-j", "2", "-U", "src", "src/*.dcu"},
       "Favourite = Blue;"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fault);
    TemporaryDirectory folder;
    folder.write("lib/Colors.dcu", test::colorsUnit());
    folder.write("src/Paint.dcu", test::paintUnit());
    if (c.arguments.back() == "src/*.dcu")
      folder.write("src/colors.dcu", test::colorsUnit());
    const ProgramRun run = runProgram(folder.path(), c.arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string paint = folder.read("src/Paint.dcu.pas");
    EXPECT_NE(paint.find(c.favourite), std::string::npos) << paint;
  }
}

TEST(DriverEndToEndTest, VisitsEachFolderInNameOrder) {
  TemporaryDirectory folder;
  // Written out of order, so that the order of creation cannot pass for sorting.
  for (const char *name : {"c.dcu", "A.dcu", "sub/b.dcu", "b.dcu", "sub/a.dcu", "a.dcu"})
    folder.write(name, unitFile());
  const ProgramRun run = runProgram(folder.path(), {"*.dcu"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, bannerText() + "./A.dcu\n./a.dcu\n./b.dcu\n./c.dcu\n./sub/a.dcu\n"
                                       "./sub/b.dcu\n6 units converted, 0 failed, 0 warnings\n");
}

// A shell-expanded "d/*.dcu" names the folder once per unit: each unit is still converted
// once, where an argument first finds it.
TEST(DriverEndToEndTest, FolderNamedByManyArguments) {
  TemporaryDirectory folder;
  for (const char *name : {"d/a.dcu", "d/b.dcu", "d/c.dcu", "d/sub/a.dcu"})
    folder.write(name, unitFile());
  const ProgramRun run =
      runProgram(folder.path(), {"d/a.dcu", "d/b.dcu", "d/c.dcu", "d/*.dcu", "./d/b.dcu"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, bannerText() + "d/a.dcu\nd/sub/a.dcu\nd/b.dcu\nd/c.dcu\n"
                                       "4 units converted, 0 failed, 0 warnings\n");
}

TEST(DriverEndToEndTest, BrokenUnitInTheMiddleOfABatch) {
  struct Case {
    const char *what;
    std::vector<std::string> arguments;
    std::string output;
    bool lastConverted;
  };
  const std::string failure = std::string("./b.dcu: ") + kBadVersion + "\n";
  const Case cases[] = {
      // The first failure ends the run and says what it left.
      {"stop",
       {"*.dcu"},
       bannerText() + "./a.dcu\n./b.dcu\n" + failure +
           "Stopped at the first failure: 2 units not reached (--keep-going or -k converts "
           "them).\n1 unit converted, 1 failed, 0 warnings\n",
       false},
      {"stop, silent",
       {"-s", "*.dcu"},
       failure + "Stopped at the first failure: 2 units not reached (--keep-going or -k "
                 "converts them).\n1 unit converted, 1 failed, 0 warnings\n",
       false},
      {"keep going",
       {"-k", "*.dcu"},
       bannerText() + "./a.dcu\n./b.dcu\n" + failure +
           "./c.dcu\n./d.dcu\n3 units converted, 1 failed, 0 warnings\n",
       true},
      {"keep going, silent",
       {"--keep-going", "-s", "*.dcu"},
       failure + "3 units converted, 1 failed, 0 warnings\n",
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    folder.write("a.dcu", unitFile());
    folder.write("b.dcu", otherVersionFile());
    folder.write("c.dcu", unitFile());
    folder.write("d.dcu", unitFile());
    const ProgramRun run = runProgram(folder.path(), c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, c.output);
    EXPECT_TRUE(fs::exists(folder / "a.dcu.pas"));
    EXPECT_FALSE(fs::exists(folder / "b.dcu.pas"));
    EXPECT_EQ(fs::exists(folder / "c.dcu.pas"), c.lastConverted);
    EXPECT_EQ(fs::exists(folder / "d.dcu.pas"), c.lastConverted);
  }
}

TEST(DriverEndToEndTest, ArgumentThatFindsNoUnitIsAFailure) {
  struct Case {
    const char *what;
    std::vector<std::string> arguments;
    std::string output;
    bool unitThere; // x.dcu, else only a folder sub.dcu
    bool converted;
  };
  const Case cases[] = {
      {"mistyped name",
       {"-s", "y.dcu"},
       "No unit file matches 'y.dcu'.\n0 units converted, 1 failed, 0 warnings\n",
       true,
       false},
      {"pattern without match",
       {"-s", "-k", "*.dpu", "x.dcu"},
       "No unit file matches '*.dpu'.\n1 unit converted, 1 failed, 0 warnings\n",
       true,
       true},
      {"stop before the units of later arguments",
       {"-s", "y.dcu", "x.dcu"},
       "No unit file matches 'y.dcu'.\nStopped at the first failure: 1 unit not reached "
       "(--keep-going or -k converts them).\n0 units converted, 1 failed, 0 warnings\n",
       true,
       false},
      // A folder is walked, not taken for a unit, whatever its name.
      {"folder named like a unit",
       {"-s", "*.dcu"},
       "No unit file matches '*.dcu'.\n0 units converted, 1 failed, 0 warnings\n",
       false,
       false},
      // A missing folder keeps the file system's own error.
      {"missing folder",
       {"-s", "-k", "missing/x.dcu", "x.dcu"},
       "File system error: Cannot open the directory: No such file or directory [missing]\n"
       "1 unit converted, 1 failed, 0 warnings\n",
       true,
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    if (c.unitThere)
      folder.write("x.dcu", unitFile());
    else
      folder.makeDirectory("sub.dcu");
    const ProgramRun run = runProgram(folder.path(), c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(fs::exists(folder / "x.dcu.pas"), c.converted);
  }
}

TEST(DriverEndToEndTest, UnitCutShortOrOfAnotherSizeIsRefused) {
  const std::vector<std::uint8_t> whole = unitFile();
  const auto cut = [&](std::size_t length) {
    return std::vector<std::uint8_t>(whole.begin(), whole.begin() + length);
  };
  std::vector<std::uint8_t> longer = whole;
  longer[4] += 1;
  struct Case {
    const char *what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  const Case cases[] = {
      {"empty", {}, "Unit data ends early: 4 bytes needed at $0, 0 left."},
      {"inside the stated size", cut(6), "Unit data ends early: 4 bytes needed at $4, 2 left."},
      // The end-of-unit record missing: records carry no length, so only the size shows it.
      {"one byte short", cut(whole.size() - 1),
       fmt::format("The unit file is {} bytes long, but its header says {}.", whole.size() - 1,
                   whole.size())},
      {"header says one more", longer,
       fmt::format("The unit file is {} bytes long, but its header says {}.", whole.size(),
                   whole.size() + 1)},
      // Written short by the compiler's own size: the data must still reach its end record.
      {"no end-of-unit record", UnitWriter().header().sourceFile("x.pas").file(),
       "The unit data ends before its end-of-unit record."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    folder.write("x.dcu", c.bytes);
    const ProgramRun run = runProgram(folder.path(), {"-s", "x.dcu"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "./x.dcu: Unit file error: " + c.message +
                              "\n0 units converted, 1 failed, 0 warnings\n");
    EXPECT_FALSE(fs::exists(folder / "x.dcu.pas"));
  }
}

// The program runs with less address space than the file's length, so a file read whole
// would end in an allocation failure instead of the refusal. The sanitizers reserve far more
// address space than any limit that would tell the two apart.
TEST(DriverEndToEndTest, LargeFileIsRefusedFromItsHeaderWithoutBeingRead) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit;
#else
  const std::string limit = "ulimit -v 262144 && ";
#endif
  constexpr std::uintmax_t kLength = 1u << 30;
  const std::vector<std::uint8_t> header = UnitWriter().header(test::kCompiledAt, 17).data();
  struct Case {
    const char *what;
    std::vector<std::uint8_t> start;
    std::string message;
  };
  const Case cases[] = {
      {"zeros", {}, "Unknown Delphi unit version."},
      {"a unit's header", header,
       "The unit file is 1073741824 bytes long, but its header says 17."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    folder.write("big.dcu", c.start);
    fs::resize_file(folder / "big.dcu", kLength); // sparse: no disk space taken
    const ProgramRun run = runProgram(folder.path(), {"-s", "big.dcu"}, limit);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "./big.dcu: Unit file error: " + c.message +
                              "\n0 units converted, 1 failed, 0 warnings\n");
  }
}

TEST(DriverEndToEndTest, OutputFolderTakesEachUnitsPathBelowItsArgument) {
  TemporaryDirectory folder;
  folder.write("lib/a.dcu", unitFile("a.pas"));
  folder.write("lib/sub/deeper/b.dcu", unitFile("b.pas"));
  folder.write("other/a.dcu", unitFile("other.pas"));
  const ProgramRun run =
      runProgram(folder.path(), {"-s", "-k", "-o", "out/xe", "lib/*.dcu", "other/a.dcu"});
  EXPECT_EQ(run.status, 1);
  // Two arguments may bring units to one output: the second would destroy the first's.
  EXPECT_EQ(run.output, "other/a.dcu: File system error: Another unit of this run was written "
                        "to: File exists [out/xe/a.dcu.pas]\n"
                        "2 units converted, 1 failed, 0 warnings\n");
  EXPECT_EQ(withoutClock(outputText(folder, "out/xe/a.dcu.pas")), expectedLines(true, "a.pas"));
  EXPECT_EQ(withoutClock(outputText(folder, "out/xe/sub/deeper/b.dcu.pas")),
            expectedLines(true, "b.pas"));
  EXPECT_FALSE(fs::exists(folder / "lib/a.dcu.pas"));
  EXPECT_FALSE(fs::exists(folder / "lib/sub/deeper/b.dcu.pas"));
  // The outputs are no units of a later run over the same folder.
  const ProgramRun again = runProgram(folder.path(), {"-s", "-o", "out", "*"});
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_FALSE(fs::exists(folder / "out/out/xe/a.dcu.pas.pas"));
}

TEST(DriverEndToEndTest, WarningsNameTheirUnit) {
  UnitWriter writer;
  writer.header().sourceFile("w.pas").voidType();
  writer.routine({"Bad"}, {.codeSize = 2, .resultType = 1}).routineEnd();
  writer.codeBlock({0xFF, 0xFF}).endOfUnit();
  TemporaryDirectory folder;
  folder.write("w.dcu", writer.file());
  folder.write("x.dcu", unitFile());
  const ProgramRun run = runProgram(folder.path(), {"-s", "*.dcu"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "./w.dcu: Unknown opcode. (routine Bad, offset @@00000000)\n"
                        "2 units converted, 0 failed, 1 warning\n");
}

// Names from a unit and from the file system reach the terminal as the Pascal text writes
// control characters, never as the bytes that would drive it.
TEST(DriverEndToEndTest, ControlBytesInReportsAreEscaped) {
  UnitWriter writer;
  writer.header().typedConstant({"A\x1B[2J", 0x40}, 0, 4).codeBlock(std::vector<std::uint8_t>(8));
  const std::size_t blockAt = writer.size() - 8;
  writer.endOfUnit();
  TemporaryDirectory folder;
  folder.write("bad\x07.dcu", writer.file());
  const ProgramRun run = runProgram(folder.path(), {"bad?.dcu"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            bannerText() +
                fmt::format("./bad#7.dcu\n./bad#7.dcu: Unit file error: Before const variable "
                            "declare 'A#27[2J' at ${:X} has wrong size, delta is: -4.\n",
                            blockAt + 4) +
                "0 units converted, 1 failed, 0 warnings\n");
}

TEST(DriverEndToEndTest, SourceDateEpochFixesTheTimeOfTheConversion) {
  TemporaryDirectory folder;
  folder.write("x.dcu", unitFile());
  // Shown in UTC whatever the local time zone, so that every machine writes the same text.
  const std::string prefix = "SOURCE_DATE_EPOCH=1700000000 TZ=Asia/Tokyo ";
  const ProgramRun first = runProgram(folder.path(), {"-s", "x.dcu"}, prefix);
  ASSERT_EQ(first.status, 0) << first.output;
  const std::string text = folder.read("x.dcu.pas");
  EXPECT_NE(text.find("\nDecompiled at: 2023-11-14T22:13:20\n"), std::string::npos);
  const ProgramRun second = runProgram(folder.path(), {"-s", "x.dcu"}, prefix);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(folder.read("x.dcu.pas"), text);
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
                            .file());
  folder.write("x.dcu.pas", {'o', 'l', 'd'});
  const ProgramRun run = runProgram(folder.path(), {"-s", "x.dcu"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "./x.dcu: Unit file error: Unknown type: Unknown, its value need to be "
                        "deduced.\n0 units converted, 1 failed, 0 warnings\n");
  EXPECT_EQ(folder.read("x.dcu.pas"), "old");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"x.dcu", "x.dcu.pas"}));
}

TEST(DriverEndToEndTest, OutputThatCannotBeWrittenIsAFileSystemError) {
  TemporaryDirectory folder;
  folder.write("x.dcu", unitFile());
  // A folder in the place of the output cannot be replaced by a file, whoever runs the test.
  folder.write("x.dcu.pas/keep", {});
  const ProgramRun run = runProgram(folder.path(), {"-s", "x.dcu"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.starts_with("./x.dcu: File system error: Cannot replace the file"))
      << run.output;
  EXPECT_TRUE(fs::is_directory(folder / "x.dcu.pas"));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"x.dcu", "x.dcu.pas"}));
}

TEST(DriverEndToEndTest, ReadOnlyFolderIsAFileSystemError) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "permissions do not stop the superuser from writing";
  TemporaryDirectory folder;
  folder.write("locked/x.dcu", unitFile());
  fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const ProgramRun run = runProgram(folder.path(), {"-s", "locked/x.dcu"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.starts_with("locked/x.dcu: File system error: Cannot create the file"))
      << run.output;
}

} // namespace
} // namespace unitrev
