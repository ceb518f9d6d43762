// The files of the used units of a run: looked for in the folders of the unit path in their
// order, as the unit's name with ".dcu" and without regard to case. The jobs of a run share
// it: it may be read from several threads at once.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reader/unitsource.hpp"

namespace unitrev {

class UnitPath : public UnitSource {
public:
  explicit UnitPath(std::vector<std::string> folders);

  std::optional<std::vector<std::uint8_t>> read(std::string_view unitName) override;

private:
  using Listing = std::unordered_map<std::string, std::string>;
  // The unit files of a folder by their lower-case names, listed when first searched; a folder
  // that cannot be listed holds none, as the compiler passes over it. Called with mutex_ held.
  const Listing &listing(std::size_t folder);
  // The path of the unit file of that name in the first folder that has one.
  std::optional<std::string> find(const std::string &fileName);

  std::vector<std::string> folders_;
  std::mutex mutex_;
  std::vector<std::optional<Listing>> listings_;
};

} // namespace unitrev
