/*
 * Lists folders and keeps each listing for later calls. A path is first resolved by stat to its
 * device and inode, so different paths or links to one folder share a listing, and only an unknown
 * key leads to reading the folder.
 */
#include "driver/directorycache.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "driver/filepattern.hpp"

#include <sys/stat.h>

namespace unitrev {

const DirectoryCache::Listing &DirectoryCache::list(const std::string &path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw std::filesystem::filesystem_error("Cannot open the directory", path,
                                            std::error_code(errno, std::generic_category()));
  const DirectoryKey key{info.st_dev, info.st_ino};
  if (const auto found = listings_.find(key); found != listings_.end())
    return found->second;
  Listing listing{key, {}, {}};
  // Taken whole before anything is converted, so the outputs written into the folder are
  // never found as entries of it.
  for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(path)) {
    std::string name = entry.path().filename().string();
    std::error_code ignored;
    if (entry.is_directory(ignored)) {
      listing.directories.push_back(std::move(name));
    } else {
      // Folded before the next line moves the name away.
      std::u32string folded = FilePattern::folded(name);
      listing.files.push_back({std::move(name), std::move(folded)});
    }
  }
  std::sort(listing.files.begin(), listing.files.end(),
            [](const File &a, const File &b) { return a.name < b.name; });
  std::sort(listing.directories.begin(), listing.directories.end());
  // A map's elements stay in place when others are added, so the returned reference remains valid
  // while further folders are listed.
  return listings_.emplace(key, std::move(listing)).first->second;
}

} // namespace unitrev
