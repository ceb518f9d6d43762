// Where the units that a unit uses come from. The driver looks for their files on the unit
// path and among the units of the run; tests hand them over from memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace unitrev {

class UnitSource {
public:
  virtual ~UnitSource() = default;
  // The bytes of the file of the unit with this name (compared without regard to case), or
  // nothing when there is none. Errors of the file system pass through.
  virtual std::optional<std::vector<std::uint8_t>> read(std::string_view unitName) = 0;
};

} // namespace unitrev
