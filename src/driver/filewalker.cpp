/*
 * Finds the files that one argument names. The argument is split at its last separator into a
 * starting folder and a pattern, which is tried on the files of that folder and of the folders
 * below it. Listings come from the cache, while the results and the set of folders already walked
 * are passed down the recursion. A folder that cannot be listed becomes a result holding the
 * exception, and the walk goes on.
 */
#include "driver/filewalker.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace unitrev {
namespace {

constexpr std::string_view kSeparators = "/\\";

std::string directoryPart(std::string_view argument) {
  const std::size_t last = argument.find_last_of(kSeparators);
  if (last == std::string_view::npos)
    return ".";
  std::string directory(argument.substr(0, last));
  std::replace(directory.begin(), directory.end(), '\\', '/');
  // Empty only when the last separator is the first character: "/a.dcu" starts at the root,
  // "a.dcu" at the current folder.
  return directory.empty() ? "/" : directory;
}

std::string_view lastComponent(std::string_view argument) {
  const std::size_t last = argument.find_last_of(kSeparators);
  return last == std::string_view::npos ? argument : argument.substr(last + 1);
}

std::string join(const std::string &directory, const std::string &name) {
  if (directory.empty())
    return name;
  return directory.ends_with('/') ? directory + name : directory + '/' + name;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

} // namespace

FileWalker::FileWalker(std::string_view argument)
    : directory_(directoryPart(argument)), patternText_(lastComponent(argument)),
      pattern_(patternText_) {}

bool FileWalker::isOutputName(std::string_view name) {
  constexpr std::string_view kOutputEnding = ".pas";
  // The ".pas" must match exactly, the ".dcu" before it in either case: "A.DCU.pas" is an output
  // name, "A.pas" and "A.dcu.PAS" are not.
  return name.ends_with(kOutputEnding) &&
         endsWithIgnoringCase(name.substr(0, name.size() - kOutputEnding.size()), ".dcu");
}

std::vector<WalkResult> FileWalker::walk(DirectoryCache &cache) const {
  std::vector<WalkResult> results;
  std::set<DirectoryKey> walked;
  walkDirectory(directory_, "", cache, walked, results);
  return results;
}

void FileWalker::walkDirectory(const std::string &path, const std::string &relative,
                               DirectoryCache &cache, std::set<DirectoryKey> &walked,
                               std::vector<WalkResult> &results) const {
  const DirectoryCache::Listing *listing = nullptr;
  try {
    listing = &cache.list(path);
  } catch (const std::filesystem::filesystem_error &) {
    results.push_back({path, relative, {}, {}, std::current_exception()});
    return;
  }
  // A folder met again in this walk, such as through a link to one of its parents, ends here;
  // without this a cycle of links would keep the recursion going.
  if (!walked.insert(listing->key).second)
    return;
  for (const DirectoryCache::File &file : listing->files) {
    if (pattern_.matchesFolded(file.folded) && !isOutputName(file.name))
      results.push_back(
          {join(path, file.name), join(relative, file.name), listing->key, file.name, nullptr});
  }
  for (const std::string &name : listing->directories)
    walkDirectory(join(path, name), join(relative, name), cache, walked, results);
}

} // namespace unitrev
