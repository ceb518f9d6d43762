// The expansion of one file argument: its directory part and the pattern of its last
// component, and the walk that finds the unit files in that directory and all below it.
#pragma once

#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "driver/directorycache.hpp"
#include "driver/filepattern.hpp"

namespace unitrev {

// One finding of a walk: a unit file, or a folder that could not be listed.
struct WalkResult {
  // The unit's path as it is read and printed (the folder's, for a failure).
  std::string path;
  // The unit's path below the argument's directory part, where --output-dir puts its output.
  std::string relativePath;
  // The folder that holds the unit and the unit's name there, which tell two paths to one
  // file apart from two files.
  DirectoryKey folder{};
  std::string name;
  // The file system's error of a folder that could not be listed; null for a unit.
  std::exception_ptr failure;
};

class FileWalker {
public:
  // Splits at the last '/' or '\': the directory part keeps a root ("/x.dcu" gives "/") and
  // is "." when there is none. Backslashes in the directory part become '/', so that
  // "..\*.dcu" names the parent folder here too. A pattern that stands for too many names
  // fails with an OptionException.
  explicit FileWalker(std::string_view argument);

  const std::string &directory() const { return directory_; }
  const std::string &pattern() const { return patternText_; }

  // The files whose own name matches, each folder's files sorted by name before its
  // subfolders, each subfolder's findings right after those of the files before it. Folders
  // are never units, nor are the program's own outputs ("*.dcu.pas"). Links to directories
  // are followed, but each directory is walked once, so a link back up the tree ends. A
  // folder that cannot be listed gives a failure and the walk goes on with the rest.
  std::vector<WalkResult> walk(DirectoryCache &cache) const;

  // True for the name of an output of this program: a unit's name with ".pas" appended.
  static bool isOutputName(std::string_view name);

private:
  void walkDirectory(const std::string &path, const std::string &relative, DirectoryCache &cache,
                     std::set<DirectoryKey> &walked, std::vector<WalkResult> &results) const;

  std::string directory_;
  std::string patternText_;
  FilePattern pattern_;
};

} // namespace unitrev
