// The program's save as other processes and the system see it: concurrent runs on one unit,
// links planted beside the output, an interrupt in the middle of a save, and a device that
// fills up. Each runs the program as a process of its own in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <sys/mount.h>
#include <thread>
#include <vector>

#include "support/childprocess.hpp"
#include "support/craftedunits.hpp"
#include "support/temporarydirectory.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
using test::ChildRun;
using test::TemporaryDirectory;
using test::unitWithCode;

constexpr auto kLimit = std::chrono::seconds(120);

// Whole: what the program writes for the unit ends with the symbol table's last line and a
// line feed; a cut or a NUL-filled file does not.
bool isWhole(const std::string &text) {
  return text.starts_with("\xEF\xBB\xBF{") && text.ends_with("\n") &&
         text.find('\0') == std::string::npos && text.find("\nend.\n") != std::string::npos;
}

// Guards against the shared temporary name, which made concurrent runs fail with "Cannot
// replace the file" or end with status 0 and an output full of NUL bytes. Two processes at a
// time save one unit, a hundred times on each side, while the output is read over and over:
// every status is 0, every read finds a whole file, and nothing is left beside it.
TEST(SaveTest, ConcurrentRunsEachLeaveAWholeOutput) {
  const TemporaryDirectory folder;
  folder.write("x.dcu", unitWithCode(2000));
  std::atomic<bool> running{true};
  std::atomic<int> reads{0};
  std::atomic<int> damaged{0};
  std::thread reader([&] {
    while (running) {
      std::error_code missing;
      if (!fs::exists(folder / "x.dcu.pas", missing))
        continue;
      if (!isWhole(folder.read("x.dcu.pas")))
        ++damaged;
      ++reads;
    }
  });
  std::atomic<int> failedRuns{0};
  const auto saveAHundredTimes = [&] {
    for (int i = 0; i < 100; ++i)
      if (test::runChild(UNITREV_EXECUTABLE, {"-s", folder / "x.dcu"}, kLimit).ending() !=
          "status 0")
        ++failedRuns;
  };
  std::thread first(saveAHundredTimes);
  std::thread second(saveAHundredTimes);
  first.join();
  second.join();
  running = false;
  reader.join();

  EXPECT_EQ(failedRuns, 0);
  EXPECT_EQ(damaged, 0) << "of " << reads << " reads";
  EXPECT_TRUE(isWhole(folder.read("x.dcu.pas")));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"x.dcu", "x.dcu.pas"}));
}

// Guards against the old temporary name <output>.tmp, opened through a link planted there:
// the file it names keeps its bytes.
TEST(SaveTest, ALinkAtTheOldTemporaryNameIsNotFollowed) {
  const TemporaryDirectory folder;
  folder.write("x.dcu", unitWithCode(10));
  folder.write("victim", {'k', 'e', 'e', 'p'});
  fs::create_symlink(folder / "victim", folder / "x.dcu.pas.tmp");
  const ChildRun run = test::runChild(UNITREV_EXECUTABLE, {"-s", folder / "x.dcu"}, kLimit);
  EXPECT_EQ(run.ending(), "status 0") << run.out;
  EXPECT_EQ(folder.read("victim"), "keep");
  EXPECT_TRUE(isWhole(folder.read("x.dcu.pas")));
}

// Guards against the temporary file left behind by Ctrl-C or SIGTERM. The child is stopped
// as soon as its temporary file shows, so the signal surely comes in the middle of the save;
// it must end by that signal and leave neither the temporary file nor an output.
TEST(SaveTest, AnInterruptDuringASaveLeavesNoTemporaryFile) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const TemporaryDirectory folder;
    folder.write("x.dcu", unitWithCode(400000)); // 12 MB of text
    test::ChildProcess child(UNITREV_EXECUTABLE, {"-s", folder / "x.dcu"});
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (folder.names().size() < 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    child.signal(SIGSTOP);
    const std::vector<std::string> during = folder.names();
    child.signal(signal);
    child.signal(SIGCONT);
    const ChildRun run = child.wait(kLimit);

    ASSERT_EQ(during.size(), 2u) << "the save was not caught in its middle";
    EXPECT_TRUE(during[1].starts_with("x.dcu.pas.") && during[1].ends_with(".tmp")) << during[1];
    EXPECT_EQ(run.ending(), fmt::format("signal {}", signal));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"x.dcu"});
  }
}

// Guards against write errors reported as "Input/output error": the report carries the
// system's own cause, and no temporary file stays. A file-size limit gives EFBIG wherever the
// test runs; a small tmpfs, where the test may mount one, gives a real full device.
TEST(SaveTest, WriteErrorsCarryTheSystemsCause) {
  const TemporaryDirectory folder;
  folder.write("x.dcu", unitWithCode(20000));
  const ChildRun run =
      test::runChild(UNITREV_EXECUTABLE, {"-s", folder / "x.dcu"}, kLimit, {.fileSize = 64 * 1024});
  EXPECT_EQ(run.ending(), "status 1");
  EXPECT_TRUE(run.out.starts_with(folder / "x.dcu" +
                                  ": File system error: Cannot write the file: File too large [" +
                                  (folder / "x.dcu.pas") + "]\n"))
      << run.out;
  EXPECT_EQ(folder.names(), std::vector<std::string>{"x.dcu"});
}

TEST(SaveTest, AFullDeviceIsReportedAsSuch) {
  const TemporaryDirectory folder;
  folder.write("x.dcu", unitWithCode(20000));
  folder.makeDirectory("small");
  if (::mount("tmpfs", (folder / "small").c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  const struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{folder / "small"};
  fs::copy_file(folder / "x.dcu", folder / "small/x.dcu");
  const ChildRun run = test::runChild(UNITREV_EXECUTABLE, {"-s", folder / "small/x.dcu"}, kLimit);
  EXPECT_EQ(run.ending(), "status 1");
  EXPECT_TRUE(run.out.starts_with(folder / "small/x.dcu" +
                                  ": File system error: Cannot write the file: No space left on "
                                  "device [" +
                                  (folder / "small/x.dcu.pas") + "]\n"))
      << run.out;
  EXPECT_EQ(folder.names("small"), std::vector<std::string>{"x.dcu"});
}

} // namespace
} // namespace unitrev
