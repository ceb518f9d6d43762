// The entries of the folders that a run walks. Each folder is listed once per run, however
// many file arguments lead to it (a shell-expanded "dir/*.dcu" names it once per file), and
// its entries come sorted by name, so that the same run always visits the same order.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace unitrev {

// A folder as the file system knows it, whatever path leads to it.
using DirectoryKey = std::pair<dev_t, ino_t>;

class DirectoryCache {
public:
  struct File {
    std::string name;
    // The name as patterns compare it, folded once for all the arguments that look here.
    std::u32string folded;
  };
  struct Listing {
    DirectoryKey key;
    // Sorted by name byte by byte; links count as what they point to, and a link whose
    // target is gone counts as a file.
    std::vector<File> files;
    std::vector<std::string> directories;
  };

  // The listing of the folder at path, taken whole the first time; fails with the file
  // system's error when the folder cannot be listed.
  const Listing &list(const std::string &path);

private:
  std::map<DirectoryKey, Listing> listings_;
};

} // namespace unitrev
