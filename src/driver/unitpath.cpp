/*
 * A unit name becomes a lower-case file name, which is looked up in one cached listing per folder;
 * the first hit gives the path to read. mutex_ guards the listings during the search only, so
 * threads can read the files themselves at the same time.
 */
#include "driver/unitpath.hpp"

#include <filesystem>
#include <system_error>

#include "reader/dcuparser.hpp"
#include "reader/usedunits.hpp"

namespace unitrev {

UnitPath::UnitPath(std::vector<std::string> folders)
    : folders_(std::move(folders)), listings_(folders_.size()) {}

const UnitPath::Listing &UnitPath::listing(std::size_t folder) {
  std::optional<Listing> &listed = listings_[folder];
  if (!listed) {
    // Set before the scan, so a folder that fails is not tried again. Of names that differ only in
    // case, the first one met is kept.
    listed.emplace();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folders_[folder], error), end;
         !error && entry != end; entry.increment(error))
      if (entry->is_regular_file(error))
        listed->try_emplace(lowerCase(entry->path().filename().string()), entry->path().string());
  }
  return *listed;
}

std::optional<std::string> UnitPath::find(const std::string &fileName) {
  const std::lock_guard lock(mutex_);
  for (std::size_t folder = 0; folder < folders_.size(); ++folder) {
    const Listing &files = listing(folder);
    if (const auto found = files.find(fileName); found != files.end())
      return found->second;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> UnitPath::read(std::string_view unitName) {
  const std::optional<std::string> path = find(lowerCase(unitName) + ".dcu");
  if (!path)
    return std::nullopt;
  return DcuParser::readFile(*path);
}

} // namespace unitrev
