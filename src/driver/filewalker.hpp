// The expansion of one file argument: its directory part and the pattern of its last
// component, and the walk over that directory and all directories below it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>

#include "driver/filepattern.hpp"

namespace unitrev {

class FileWalker {
public:
  // Splits at the last '/' or '\': the directory part keeps a root ("/x.dcu" gives "/") and
  // is "." when there is none. Backslashes in the directory part become '/', so that
  // "..\*.dcu" names the parent folder here too.
  explicit FileWalker(std::string_view argument);

  const std::string &directory() const { return directory_; }
  const std::string &pattern() const { return patternText_; }

  // Calls visit with the path of every entry, file or directory, whose own name matches,
  // in the order the file system lists them; a subdirectory's entries come right after the
  // subdirectory. Links to directories are followed, but each directory is walked once, so
  // a link back up the tree ends. Fails with the file system's error when a directory
  // cannot be listed.
  void walk(const std::function<void(const std::string &path)> &visit) const;

private:
  using DirectoryKey = std::pair<dev_t, ino_t>;

  void walkDirectory(const std::string &path, std::set<DirectoryKey> &walked,
                     const std::function<void(const std::string &path)> &visit) const;

  std::string directory_;
  std::string patternText_;
  FilePattern pattern_;
};

} // namespace unitrev
