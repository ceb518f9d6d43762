/*
 * Words the closing line of a run; only a count of exactly 1 drops the plural s, so zero gives "0
 * units".
 */
#include "driver/batchtally.hpp"

#include <fmt/format.h>

namespace unitrev {

std::string BatchTally::summary() const {
  return fmt::format("{} unit{} converted, {} failed, {} warning{}", converted,
                     converted == 1 ? "" : "s", failed, warnings, warnings == 1 ? "" : "s");
}

} // namespace unitrev
