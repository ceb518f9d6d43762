#include "driver/filewalker.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace unitrev {
namespace {

constexpr std::string_view kSeparators = "/\\";

std::string directoryPart(std::string_view argument) {
  const std::size_t last = argument.find_last_of(kSeparators);
  if (last == std::string_view::npos)
    return ".";
  std::string directory(argument.substr(0, last));
  std::replace(directory.begin(), directory.end(), '\\', '/');
  return directory.empty() ? "/" : directory;
}

std::string_view lastComponent(std::string_view argument) {
  const std::size_t last = argument.find_last_of(kSeparators);
  return last == std::string_view::npos ? argument : argument.substr(last + 1);
}

std::string join(const std::string &directory, const std::string &name) {
  return directory.ends_with('/') ? directory + name : directory + '/' + name;
}

} // namespace

FileWalker::FileWalker(std::string_view argument)
    : directory_(directoryPart(argument)), patternText_(lastComponent(argument)),
      pattern_(patternText_) {}

void FileWalker::walk(const std::function<void(const std::string &path)> &visit) const {
  std::set<DirectoryKey> walked;
  walkDirectory(directory_, walked, visit);
}

void FileWalker::walkDirectory(const std::string &path, std::set<DirectoryKey> &walked,
                               const std::function<void(const std::string &path)> &visit) const {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw std::filesystem::filesystem_error("Cannot open the directory", path,
                                            std::error_code(errno, std::generic_category()));
  if (!walked.insert({info.st_dev, info.st_ino}).second)
    return;
  // The listing is taken whole before anything is converted, so the outputs written into
  // this directory are never found as entries of it.
  const std::vector<std::filesystem::directory_entry> entries{
      std::filesystem::directory_iterator(path), std::filesystem::directory_iterator()};
  for (const std::filesystem::directory_entry &entry : entries) {
    const std::string name = entry.path().filename().string();
    const std::string entryPath = join(path, name);
    if (pattern_.matches(name))
      visit(entryPath);
    // A link whose target is gone is no directory; it is still an entry above.
    std::error_code ignored;
    if (entry.is_directory(ignored))
      walkDirectory(entryPath, walked, visit);
  }
}

} // namespace unitrev
