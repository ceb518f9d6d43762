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
}

FunctionDefineParser *CodeRoutines::at(std::uint64_t offset) const {
  const auto after =
      std::ranges::upper_bound(routines_, offset, {}, &FunctionDefineParser::codeOffset);
  if (after == routines_.begin())
    return nullptr;
  FunctionDefineParser *routine = *(after - 1);
  return offset - routine->codeOffset < routine->code.size() ? routine : nullptr;
}

} // namespace unitrev
