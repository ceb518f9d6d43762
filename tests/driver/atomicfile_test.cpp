// The output file written whole or not at all: nothing planted at a name it could use is
// written through, nothing is left beside the output after success or failure, and errors
// carry the system's own cause.
#include "driver/atomicfile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "driver/filedescriptorbuffer.hpp"
#include "support/temporarydirectory.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
using test::TemporaryDirectory;

// The message of the filesystem_error that action throws, "" when it throws none.
template <class Action> std::string errorOf(Action &&action) {
  try {
    action();
  } catch (const fs::filesystem_error &error) {
    return error.what();
  }
  return "";
}

void save(const std::string &target, const std::string &text) {
  AtomicFile file(target);
  file.stream() << text;
  file.commit();
}

TEST(AtomicFileTest, ReplacesTheTargetAndLeavesNothingBeside) {
  const TemporaryDirectory folder;
  folder.write("out.pas", {'o', 'l', 'd'});
  save(folder / "out.pas", std::string(200000, 'x')); // more than the 64 KiB buffer
  EXPECT_EQ(folder.read("out.pas"), std::string(200000, 'x'));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"out.pas"});
}

// Guards against the fixed name <output>.tmp, opened through whatever link stood there: a
// link at that name, or at the output itself, must not lead the bytes to the file it names.
TEST(AtomicFileTest, PlantedLinksAreNotWrittenThrough) {
  for (const char *planted : {"out.pas.tmp", "out.pas"}) {
    SCOPED_TRACE(planted);
    const TemporaryDirectory folder;
    folder.write("victim", {'k', 'e', 'e', 'p'});
    fs::create_symlink(folder / "victim", folder / planted);
    save(folder / "out.pas", "text");
    EXPECT_EQ(folder.read("victim"), "keep");
    EXPECT_EQ(folder.read("out.pas"), "text");
    EXPECT_FALSE(fs::is_symlink(folder / "out.pas"));
  }
}

// The temporary file's name is new for every file, so two writers never share one; it stays
// in the target's folder and within the 255 bytes of a name when the target's name is long.
TEST(AtomicFileTest, EachFileHasItsOwnTemporaryName) {
  const TemporaryDirectory folder;
  for (const std::string &name : {std::string("out.pas"), std::string(250, 'n')}) {
    SCOPED_TRACE(name.size());
    const AtomicFile first(folder / name);
    const AtomicFile second(folder / name);
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    EXPECT_EQ(fs::path(first.temporaryPath()).parent_path(), folder.path());
    EXPECT_EQ(folder.names().size(), 2u);
  }
  EXPECT_TRUE(folder.names().empty());
}

// A run with several jobs writes an output before its folder is made, and renames it later:
// the temporary file waits in the folder given, finished and closed, and the commit puts it in
// the folder made meanwhile.
TEST(AtomicFileTest, WrittenNowCommittedInTheFolderMadeLater) {
  const TemporaryDirectory folder;
  AtomicFile file(folder / "new/deeper/out.pas", folder.path().string());
  EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), folder.path());
  file.stream() << "text";
  file.finish();
  EXPECT_EQ(folder.read(fs::path(file.temporaryPath()).filename().string()), "text");
  fs::create_directories(folder / "new/deeper");
  file.commit();
  EXPECT_EQ(folder.read("new/deeper/out.pas"), "text");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"new"});
}

// Guards against a failed conversion that leaves its temporary file or harms the old output.
TEST(AtomicFileTest, AFileNotCommittedIsRemoved) {
  const TemporaryDirectory folder;
  folder.write("out.pas", {'o', 'l', 'd'});
  {
    AtomicFile file(folder / "out.pas");
    file.stream() << "half";
  }
  EXPECT_EQ(folder.read("out.pas"), "old");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"out.pas"});
}

TEST(AtomicFileTest, ErrorsNameTheStepAndTheSystemsCause) {
  const TemporaryDirectory folder;
  folder.makeDirectory("folder.pas/inside");
  struct Case {
    const char *what;
    std::string target;
    const char *expected;
  };
  const Case cases[] = {
      {"missing folder", folder / "missing/out.pas",
       "Cannot create the file: No such file or directory"},
      {"folder in the way", folder / "folder.pas", "Cannot replace the file: Is a directory"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = errorOf([&] { save(c.target, "text"); });
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_NE(message.find(c.target), std::string::npos) << message;
  }
  EXPECT_EQ(folder.names(), std::vector<std::string>{"folder.pas"});
}

// Guards against a full device reported as "Input/output error": /dev/full fails every write
// with ENOSPC, and the error leaves the stream at once, also through an ostream.
TEST(FileDescriptorBufferTest, AFullDeviceIsReportedAsSuch) {
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    GTEST_SKIP() << "no /dev/full";
  FileDescriptorBuffer buffer(fd, "out.pas");
  std::ostream out(&buffer);
  out.exceptions(std::ios::badbit);
  const std::string message = errorOf([&] {
    for (int i = 0; i < 100; ++i)
      out << std::string(4096, 'x');
  });
  ::close(fd);
  EXPECT_NE(message.find("Cannot write the file: No space left on device [out.pas]"),
            std::string::npos)
      << message;
}

} // namespace
} // namespace unitrev
