// A run with several jobs prints and leaves what a run of one job does: the same report in
// the same order, the same outputs, and after the failure that stops a run nothing of the
// units that other jobs converted ahead of their turn. Each run is the program as a process
// of its own, over a batch of units written by the fixture writer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <string>
#include <vector>

#include "support/childprocess.hpp"
#include "support/craftedunits.hpp"
#include "support/temporarydirectory.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
using test::ChildRun;
using test::TemporaryDirectory;
using test::UnitWriter;
using test::unitWithCode;

constexpr auto kLimit = std::chrono::seconds(120);

std::vector<std::uint8_t> nops(std::size_t count) { return std::vector<std::uint8_t>(count, 0x90); }

// The batch, in the order the walk finds it: a large unit first, so that the jobs after it
// finish before it; a unit of another compiler version (refused when it is read), units with
// warnings, one whose text fails half-way, more units in a subfolder. "more/w.dcu" has the
// same path below its argument as "units/w.dcu": with -o it is refused in its turn, after
// its text has been written, and its warnings must not show.
void writeBatch(const TemporaryDirectory &folder) {
  folder.write("units/a.dcu", unitWithCode("a.pas", nops(60000)));
  folder.write("units/b.dcu",
               UnitWriter().header(test::kCompiledAt, 0, 0x1500034B).endOfUnit().file());
  for (const char *name : {"c", "d", "e", "f"})
    folder.write(fmt::format("units/{}.dcu", name), unitWithCode(name, nops(50)));
  folder.write("units/t.dcu", UnitWriter()
                                  .header()
                                  .sourceFile("t.pas")
                                  .constant({"Undecodable", 0x40}, 99, 1)
                                  .endOfUnit()
                                  .file());
  folder.write("units/w.dcu", unitWithCode("w.pas", {0x90, 0xFF, 0xFF, 0x90}));
  folder.write("units/sub/g.dcu", unitWithCode("g.pas", nops(3000)));
  folder.write("units/sub/h.dcu", unitWithCode("h.pas", {0xFF, 0xFF}));
  folder.write("more/w.dcu", unitWithCode("w2.pas", {0xFF, 0xFF}));
  // Old outputs of units after the first failure: a run that stops there leaves them.
  folder.write("units/e.dcu.pas", {'o', 'l', 'd'});
  folder.write("out/sub/g.dcu.pas", {'o', 'l', 'd'});
}

// Every file below the folder with its content, the line with the time of the conversion
// taken out.
std::map<std::string, std::string> files(const TemporaryDirectory &folder) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder.path())) {
    const std::string relative = fs::relative(entry.path(), folder.path()).string();
    if (entry.is_directory()) {
      found[relative + "/"] = "";
      continue;
    }
    std::string text = folder.read(relative);
    if (const std::size_t at = text.find("\nDecompiled at: "); at != std::string::npos)
      text.erase(at + 1, text.find('\n', at + 1) - at);
    found[relative] = text;
  }
  return found;
}

// The names of the files that differ between the two, or are only in one: texts of
// megabytes are not shown, nor compared line by line.
std::vector<std::string> differences(const std::map<std::string, std::string> &one,
                                     const std::map<std::string, std::string> &other) {
  std::vector<std::string> names;
  for (const auto &[name, text] : one)
    if (const auto found = other.find(name); found == other.end() || found->second != text)
      names.push_back(name);
  for (const auto &[name, text] : other)
    if (!one.contains(name))
      names.push_back(name);
  return names;
}

struct BatchRun {
  std::string ending;
  std::string out; // with the folder's path written as <folder>
  std::map<std::string, std::string> files;
};

BatchRun runBatch(const std::vector<std::string> &options, const std::string &jobs) {
  const TemporaryDirectory folder;
  writeBatch(folder);
  std::vector<std::string> arguments = options;
  for (std::string &argument : arguments)
    if (argument.starts_with("@"))
      argument = folder / argument.substr(1);
  arguments.insert(arguments.begin(), {"-j", jobs});
  const ChildRun run = test::runChild(UNITREV_EXECUTABLE, arguments, kLimit);
  std::string out = run.out;
  const std::string path = folder.path().string();
  for (std::size_t at; (at = out.find(path)) != std::string::npos;)
    out.replace(at, path.size(), "<folder>");
  return {run.ending(), out + run.err, files(folder)};
}

TEST(BatchConverterTest, FourJobsPrintAndLeaveWhatOneJobDoes) {
  struct Case {
    const char *what;
    // "@x" stands for the path of x in the test's folder.
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"keep going, below an output folder",
       {"-k", "-o", "@out", "@units/*.dcu", "@more/w.dcu", "@missing.dcu"}},
      {"keep going beside the units, silent, plain", {"-k", "-s", "-d", "@units/*.dcu"}},
      // Stops at units/b.dcu while the jobs are busy with the units after it.
      {"stop, below an output folder", {"-o", "@out/new", "@units/*.dcu"}},
      {"stop beside the units", {"@units/*.dcu"}},
      // The same output a second time, refused in its turn; the warnings of its text do not show.
      {"stop at an output written before", {"-o", "@out", "@units/w.dcu", "@more/w.dcu"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const BatchRun one = runBatch(c.options, "1");
    const BatchRun four = runBatch(c.options, "4");
    EXPECT_EQ(one.ending, "status 1");
    EXPECT_EQ(four.ending, one.ending);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(differences(four.files, one.files), std::vector<std::string>{});
  }
}

// The runs above are compared with each other; these facts of the one-job run make sure they
// show what they are meant to.
TEST(BatchConverterTest, TheBatchShowsWhatTheComparisonIsAbout) {
  const BatchRun keepGoing =
      runBatch({"-k", "-s", "-o", "@out", "@units/*.dcu", "@more/w.dcu", "@missing.dcu"}, "4");
  EXPECT_EQ(keepGoing.out,
            "<folder>/units/b.dcu: Unit file error: Unknown Delphi unit version.\n"
            "<folder>/units/t.dcu: Unit file error: Unknown type: Unknown, its value need to be "
            "deduced.\n"
            "<folder>/units/w.dcu: Unknown opcode. (routine Run, offset @@00000001)\n"
            "<folder>/units/sub/h.dcu: Unknown opcode. (routine Run, offset @@00000000)\n"
            "<folder>/more/w.dcu: File system error: Another unit of this run was written to: "
            "File exists [<folder>/out/w.dcu.pas]\n"
            "No unit file matches '<folder>/missing.dcu'.\n"
            "8 units converted, 4 failed, 2 warnings\n");
  EXPECT_NE(keepGoing.files.at("out/sub/g.dcu.pas").find("\nend.\n"), std::string::npos);

  const BatchRun stop = runBatch({"-s", "-o", "@out/new", "@units/*.dcu"}, "4");
  EXPECT_EQ(stop.out, "<folder>/units/b.dcu: Unit file error: Unknown Delphi unit version.\n"
                      "Stopped at the first failure: 8 units not reached (--keep-going or -k "
                      "converts them).\n"
                      "1 unit converted, 1 failed, 0 warnings\n");
  // The folders of the units not reached are not made, and nothing else stays.
  std::vector<std::string> written;
  for (const auto &[name, text] : stop.files)
    if (name.starts_with("out/"))
      written.push_back(name);
  EXPECT_EQ(written, (std::vector<std::string>{"out/", "out/new/", "out/new/a.dcu.pas", "out/sub/",
                                               "out/sub/g.dcu.pas"}));

  const BatchRun beside = runBatch({"-s", "@units/*.dcu"}, "4");
  EXPECT_TRUE(beside.files.at("units/e.dcu.pas") == "old");
  EXPECT_EQ(beside.files.count("units/c.dcu.pas"), 0u);
}

} // namespace
} // namespace unitrev
