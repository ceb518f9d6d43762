// The files of the used units of a run: looked for in the folders of the unit path in their
// order, as the unit's name with ".dcu" and without regard to case.
#pragma once

#include <cstdint>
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
  // that cannot be listed holds none, as the compiler passes over it.
  const Listing &listing(std::size_t folder);

  std::vector<std::string> folders_;
  std::vector<std::optional<Listing>> listings_;
};

} // namespace unitrev
