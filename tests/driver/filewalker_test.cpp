#include "driver/filewalker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support/temporarydirectory.hpp"

namespace unitrev {
namespace {

using test::TemporaryDirectory;

// The paths of the units a walk finds; a failure fails the test.
std::vector<std::string> walk(const std::string &argument, DirectoryCache &cache) {
  std::vector<std::string> paths;
  for (const WalkResult &result : FileWalker(argument).walk(cache)) {
    EXPECT_FALSE(result.failure) << result.path;
    paths.push_back(result.path);
  }
  return paths;
}

std::vector<std::string> walk(const std::string &argument) {
  DirectoryCache cache;
  return walk(argument, cache);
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

TEST(FileWalkerTest, FindsMatchingFilesInEverySubdirectory) {
  TemporaryDirectory root;
  root.write("test.dcu", {});
  root.write("other.dcu", {});
  root.write("sub/test.dcu", {});
  root.write("sub/deeper/TEST.DCU", {});
  EXPECT_EQ(walk(root / "test.dcu"),
            (std::vector<std::string>{root / "test.dcu", root / "sub/test.dcu",
                                      root / "sub/deeper/TEST.DCU"}));
  // A doubled separator gives no doubled separator in the paths.
  EXPECT_EQ(walk(root.path().string() + "//other.dcu"),
            std::vector<std::string>{root / "other.dcu"});
  // A folder is walked, never taken as a unit, whatever its name.
  EXPECT_TRUE(walk(root / "deep*").empty());
  EXPECT_TRUE(walk(root / "*.dpu").empty());
}

TEST(FileWalkerTest, VisitsEachFolderSortedWithFilesBeforeSubfolders) {
  TemporaryDirectory root;
  // Written out of order, so that the order of creation cannot pass for sorting.
  for (const char *name :
       {"f/h.dcu", "b.dcu", "sub/d.dcu", "A.dcu", "sub/c.dcu", "f/g.dcu", "e.dcu", "a.dcu"})
    root.write(name, {});
  DirectoryCache cache;
  const std::vector<WalkResult> results = FileWalker(root / "*").walk(cache);
  std::vector<std::string> relative;
  for (const WalkResult &result : results) {
    EXPECT_EQ(result.path, root / result.relativePath);
    relative.push_back(result.relativePath);
  }
  // Byte order puts upper case first; the files of a folder come before its subfolders,
  // even a subfolder whose name sorts before them.
  EXPECT_EQ(relative, (std::vector<std::string>{"A.dcu", "a.dcu", "b.dcu", "e.dcu", "f/g.dcu",
                                                "f/h.dcu", "sub/c.dcu", "sub/d.dcu"}));
}

TEST(FileWalkerTest, NeverTakesTheProgramsOutputs) {
  TemporaryDirectory root;
  for (const char *name : {"a.dcu", "a.dcu.pas", "B.DCU.pas", "notes.pas", "c.dcu.PAS"})
    root.write(name, {});
  // Only a unit's name with ".pas" appended is an output; other Pascal files stay names.
  EXPECT_EQ(walk(root / "*"),
            (std::vector<std::string>{root / "a.dcu", root / "c.dcu.PAS", root / "notes.pas"}));
}

TEST(FileWalkerTest, ListsAFolderOncePerCache) {
  TemporaryDirectory root;
  root.write("a.dcu", {});
  DirectoryCache cache;
  EXPECT_EQ(walk(root / "*.dcu", cache), std::vector<std::string>{root / "a.dcu"});
  // A second argument that leads to the folder by another path sees the first listing.
  root.write("b.dcu", {});
  EXPECT_EQ(walk(root.path().string() + "/./*.dcu", cache),
            std::vector<std::string>{root / "./a.dcu"});
  EXPECT_EQ(walk(root / "*.dcu"), (std::vector<std::string>{root / "a.dcu", root / "b.dcu"}));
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
  EXPECT_EQ(walk(root / "*.dcu"),
            (std::vector<std::string>{root / "a.dcu", root / "away/c.dcu", root / "sub/b.dcu"}));
  // A link whose target is gone is a file that fails when it is read, not a folder.
  std::filesystem::create_symlink(root.path() / "gone", root.path() / "broken.dcu");
  EXPECT_EQ(walk(root / "broken.dcu"), std::vector<std::string>{root / "broken.dcu"});
}

TEST(FileWalkerTest, FolderThatCannotBeListedIsAFailureOfItsOwn) {
  TemporaryDirectory root;
  DirectoryCache cache;
  const std::vector<WalkResult> results = FileWalker(root / "missing/*.dcu").walk(cache);
  ASSERT_EQ(results.size(), 1u);
  try {
    std::rethrow_exception(results[0].failure);
  } catch (const std::filesystem::filesystem_error &error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(error.path1(), root / "missing");
  }
}

} // namespace
} // namespace unitrev
