/*
 * Sorts the places of the files by record number once, then answers each lookup with a binary
 * search instead of a walk over the list.
 */
#include "parsers/debug/filesbynumber.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "parsers/debug/sourcefileparser.hpp"

namespace unitrev {

FilesByNumber::FilesByNumber(const std::vector<SourceFileParser *> &files)
    : files_(files), order_(files.size()) {
  std::iota(order_.begin(), order_.end(), std::uint32_t{0});
  // The place breaks ties, so of several records with one number the last in the list sorts last.
  std::ranges::sort(order_, {},
                    [this](std::uint32_t place) { return std::pair(number(place), place); });
}

std::string_view FilesByNumber::name(std::uint64_t fileNumber) const {
  // After the last place of the number, or of the numbers below it.
  const auto after = std::ranges::upper_bound(
      order_, fileNumber, {}, [this](std::uint32_t place) { return number(place); });
  // With numbers 0, 2, 2 a lookup of 2 takes the second 2, while 1 stops after the 0 and gives
  // "Unknown".
  if (after == order_.begin() || number(*(after - 1)) != fileNumber)
    return "Unknown";
  return files_[*(after - 1)]->name();
}

std::uint64_t FilesByNumber::number(std::uint32_t place) const { return files_[place]->number(); }

} // namespace unitrev
