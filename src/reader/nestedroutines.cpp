#include "reader/nestedroutines.hpp"

#include <algorithm>
#include <unordered_map>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/nameparser.hpp"
#include "reader/coderoutines.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kPushEbp = 0x55;
constexpr std::uint8_t kCallRel32 = 0xE8;

// Routines whose text is written with a body, where a nested one can stand.
bool writesBody(const FunctionDefineParser &routine) {
  return !isCompilerMadeName(routine.name) && routine.sectionKeyword().empty() &&
         !routine.isAbstractStub() && routine.dllImport() == nullptr && !routine.isLinkedCode();
}

} // namespace

void NestedRoutines::run(DcuParser &unit) {
  if (unit.fixups == nullptr)
    return;
  const CodeRoutines routines(unit);
  if (routines.empty())
    return;
  // Each callee with its owner; nullptr once two owners call it.
  std::unordered_map<FunctionDefineParser *, FunctionDefineParser *> owners;
  for (const FixupItem &item : unit.fixups->items) {
    // The call's bytes first: most fixups are no such call, and the type check costs more.
    FunctionDefineParser *caller = routines.at(item.codeOffset);
    if (caller == nullptr)
      continue;
    const std::uint64_t at = item.codeOffset - caller->codeOffset;
    if (at < 2 || caller->code[at - 1] != kCallRel32 || caller->code[at - 2] != kPushEbp)
      continue;
    auto *callee = dynamic_cast<FunctionDefineParser *>(unit.symbols.find(item.symbolIndex));
    if (callee == nullptr || caller == callee)
      continue;
    // A nested routine's record comes before its owner's. The dearer tests last: a unit has
    // many fixups, few of them such calls.
    if (unit.symbolNumber(callee) >= unit.symbolNumber(caller) || !writesBody(*callee) ||
        !writesBody(*caller) || callee->methodMember() != nullptr)
      continue;
    const auto [found, added] = owners.try_emplace(callee, caller);
    if (!added && found->second != caller)
      found->second = nullptr;
  }
  std::vector<FunctionDefineParser *> nested;
  for (const auto &[callee, owner] : owners)
    if (owner != nullptr)
      nested.push_back(callee);
  std::ranges::sort(nested, {}, [&unit](const FunctionDefineParser *routine) {
    return unit.symbolNumber(routine);
  });
  // Owners come later in record order than what they hold, so the links form no cycle.
  for (FunctionDefineParser *routine : nested) {
    FunctionDefineParser *owner = owners[routine];
    routine->owner = owner;
    owner->nestedRoutines.push_back(routine);
  }
}

} // namespace unitrev
