#include "reader/routineconstantowners.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "reader/coderoutines.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// What the fixups naming a constant showed so far.
struct References {
  ConstVariableDeclareParser *constant = nullptr;
  FunctionDefineParser *routine = nullptr;
  // Named from more than one routine, or from outside every routine's code.
  bool shared = false;
};

} // namespace

void RoutineConstantOwners::run(DcuParser &unit) {
  if (unit.fixups == nullptr)
    return;
  std::unordered_map<std::uint64_t, References> bySymbol;
  for (BaseParser *declaration : unit.declarations)
    if (auto *constant = writable(declaration->asTypedConstant());
        constant != nullptr && constant->mayBelongToRoutine())
      if (const std::uint64_t number = unit.symbolNumber(constant); number != 0)
        bySymbol[number].constant = constant;
  if (bySymbol.empty())
    return;
  // The methods of generic instances are written without a body, so a constant they name
  // stays where it can be seen.
  const CodeRoutines routines(unit);
  for (const FixupItem &item : unit.fixups->items) {
    // The start fixup (kind 0) marks the constant's own data, no use of it.
    if (item.flag == 0)
      continue;
    const auto found = bySymbol.find(item.symbolIndex);
    if (found == bySymbol.end())
      continue;
    References &references = found->second;
    FunctionDefineParser *routine = routines.at(item.codeOffset);
    // The finalization code frees managed constants wherever they were declared.
    if (routine != nullptr && routine->isFinalization())
      continue;
    if (routine == nullptr || (references.routine != nullptr && references.routine != routine))
      references.shared = true;
    references.routine = routine;
  }
  // In declaration order, so that a routine lists its constants as the unit holds them.
  for (BaseParser *declaration : unit.declarations) {
    auto *constant = writable(declaration->asTypedConstant());
    if (constant == nullptr)
      continue;
    const auto found = bySymbol.find(unit.symbolNumber(constant));
    if (found == bySymbol.end() || found->second.constant != constant || found->second.shared ||
        found->second.routine == nullptr)
      continue;
    constant->routine = found->second.routine;
    found->second.routine->typedConstants.push_back(constant);
  }
}

} // namespace unitrev
