#include "driver/filewalker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support/temporarydirectory.hpp"

namespace unitrev {
namespace {

using test::TemporaryDirectory;

std::vector<std::string> walk(const std::string &argument) {
  std::vector<std::string> paths;
  FileWalker(argument).walk([&](const std::string &path) { paths.push_back(path); });
  return paths;
}

std::vector<std::string> sorted(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

struct SplitCase {
  const char *argument;
  const char *directory;
  const char *pattern;
};

const SplitCase kSplitCases[] = {
    // No separator: the current folder.
    {"test.dcu", ".", "test.dcu"},
    {"src/*.dcu", "src", "*.dcu"},
    // The root must stay a root, not become the current folder.
    {"/x.dcu", "/", "x.dcu"},
    {"/home/src/*.dpu", "/home/src", "*.dpu"},
    // Backslashes separate too, and become slashes in the folder.
    {"..\\*.dcu", "..", "*.dcu"},
    {"a\\b/c.dcu", "a/b", "c.dcu"},
    // A trailing separator leaves an empty pattern.
    {"dir/", "dir", ""},
};

TEST(FileWalkerTest, SplitsAtTheLastSeparator) {
  for (const SplitCase &c : kSplitCases) {
    SCOPED_TRACE(c.argument);
    const FileWalker walker(c.argument);
    EXPECT_EQ(walker.directory(), c.directory);
    EXPECT_EQ(walker.pattern(), c.pattern);
  }
}

TEST(FileWalkerTest, FindsMatchesInEverySubdirectory) {
  TemporaryDirectory root;
  root.write("test.dcu", {});
  root.write("other.dcu", {});
  root.write("sub/test.dcu", {});
  root.write("sub/deeper/TEST.DCU", {});
  EXPECT_EQ(sorted(walk(root / "test.dcu")),
            sorted({root / "test.dcu", root / "sub/test.dcu", root / "sub/deeper/TEST.DCU"}));
  // A doubled separator gives no doubled separator in the paths.
  EXPECT_EQ(walk(root.path().string() + "//other.dcu"),
            std::vector<std::string>{root / "other.dcu"});
  // A directory whose name matches is an entry like a file.
  EXPECT_EQ(walk(root / "deep*"), std::vector<std::string>{root / "sub/deeper"});
  EXPECT_TRUE(walk(root / "*.dpu").empty());
}

TEST(FileWalkerTest, VisitsSubdirectoryEntriesRightAfterTheSubdirectory) {
  TemporaryDirectory root;
  for (const char *name :
       {"a.dcu", "b.dcu", "sub/c.dcu", "sub/d.dcu", "e.dcu", "f/g.dcu", "f/h.dcu"})
    root.write(name, {});
  const std::vector<std::string> paths = walk(root / "*");
  ASSERT_EQ(paths.size(), 9u);
  for (const char *subdirectory : {"sub", "f"}) {
    SCOPED_TRACE(subdirectory);
    const std::string prefix = root / subdirectory;
    const auto at = std::find(paths.begin(), paths.end(), prefix);
    ASSERT_NE(at, paths.end());
    const auto below = [&](const std::string &path) { return path.starts_with(prefix + "/"); };
    const auto count = std::count_if(paths.begin(), paths.end(), below);
    ASSERT_EQ(count, 2);
    ASSERT_LE(count, paths.end() - at - 1);
    EXPECT_EQ(std::count_if(at + 1, at + 1 + count, below), count);
  }
  // The entries of the top folder come in the order the file system lists them.
  std::vector<std::string> listed;
  for (const auto &entry : std::filesystem::directory_iterator(root.path()))
    listed.push_back(entry.path().string());
  std::vector<std::string> top;
  std::copy_if(paths.begin(), paths.end(), std::back_inserter(top), [&](const std::string &p) {
    return p.find('/', root.path().string().size() + 1) == std::string::npos;
  });
  EXPECT_EQ(top, listed);
}

TEST(FileWalkerTest, FollowsLinksButWalksEachDirectoryOnce) {
  TemporaryDirectory root;
  TemporaryDirectory outside;
  root.write("a.dcu", {});
  root.write("sub/b.dcu", {});
  outside.write("c.dcu", {});
  // A link back up the tree would make the walk endless.
  std::filesystem::create_directory_symlink("..", root.path() / "sub/up");
  std::filesystem::create_directory_symlink(outside.path(), root.path() / "away");
  EXPECT_EQ(sorted(walk(root / "*.dcu")),
            sorted({root / "a.dcu", root / "sub/b.dcu", root / "away/c.dcu"}));
  // The link itself is still an entry.
  EXPECT_EQ(walk(root / "up"), std::vector<std::string>{root / "sub/up"});
}

TEST(FileWalkerTest, MissingDirectoryFailsWithTheFileSystemError) {
  TemporaryDirectory root;
  try {
    walk(root / "missing/*.dcu");
    ADD_FAILURE() << "no error";
  } catch (const std::filesystem::filesystem_error &error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(error.path1(), root / "missing");
  }
}

} // namespace
} // namespace unitrev
