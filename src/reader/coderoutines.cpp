/*
 * Collects the routines once, sorts them by code offset and then finds the one covering an offset
 * by binary search. Both arrays share one order, so an index into either serves the other.
 */
#include "reader/coderoutines.hpp"

#include <algorithm>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/types/genericinstancename.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

CodeRoutines::CodeRoutines(const DcuParser &unit) {
  for (BaseParser *declaration : unit.declarations)
    if (auto *routine = writable(declaration->asRoutine()))
      if (!routine->code.empty() && !GenericInstanceName::marksInstance(routine->flag3))
        routines_.push_back(routine);
  std::ranges::sort(routines_, {}, &FunctionDefineParser::codeOffset);
  offsets_.reserve(routines_.size());
  for (const FunctionDefineParser *routine : routines_)
    offsets_.push_back(routine->codeOffset);
}

FunctionDefineParser *CodeRoutines::at(std::uint64_t offset) const {
  const auto after = std::ranges::upper_bound(offsets_, offset);
  if (after == offsets_.begin())
    return nullptr;
  FunctionDefineParser *routine = routines_[static_cast<std::size_t>(after - offsets_.begin()) - 1];
  // The routine starts at or before offset, so the subtraction cannot wrap: 0x20 bytes at 0x100
  // hold 0x11F but not 0x120.
  return offset - routine->codeOffset < routine->code.size() ? routine : nullptr;
}

} // namespace unitrev
