/*
 * Places types and typed constants into the routine whose own declarations enclose their source
 * line. It first measures a span of lines for each routine, from the locals and constants already
 * linked to it, and then looks up which spans contain the line of each unplaced declaration,
 * taking the innermost. A link is written on both sides, in the declaration and in the routine's
 * list. Without the symbol-information table nothing changes.
 */
#include "reader/routinelineowners.hpp"

#include <algorithm>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/debug/symbolinfosparser.hpp"
#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// The lines a routine's own declarations take: from its implementation heading to the last of
// its constants, variables and typed constants.
struct RoutineLines {
  FunctionDefineParser *routine = nullptr;
  std::uint64_t heading = 0;
  std::uint64_t lastDeclaration = 0;
};

RoutineLines linesOf(const DcuParser &unit, FunctionDefineParser &routine) {
  const SymbolInfosParser &infos = *unit.symbolInfos;
  // A routine with no locals and no typed constants keeps 0 as its last line, and run drops it
  // because its heading is not below that.
  RoutineLines lines{&routine, infos.lastLine(unit.symbolNumber(&routine)), 0};
  const auto take = [&](const BaseParser *declaration) {
    lines.lastDeclaration =
        std::max(lines.lastDeclaration, infos.declarationLine(unit.symbolNumber(declaration)));
  };
  for (const NameParser *local : routine.locals)
    take(local);
  for (const ConstVariableDeclareParser *constant : routine.typedConstants)
    take(constant);
  return lines;
}

// The innermost routine whose declarations enclose the line, or nullptr.
FunctionDefineParser *routineAround(const std::vector<RoutineLines> &routines, std::uint64_t line) {
  const RoutineLines *owner = nullptr;
  for (const RoutineLines &lines : routines)
    if (lines.heading < line && line < lines.lastDeclaration &&
        (owner == nullptr || lines.heading > owner->heading))
      owner = &lines;
  return owner != nullptr ? owner->routine : nullptr;
}

} // namespace

void RoutineLineOwners::run(DcuParser &unit) {
  if (unit.symbolInfos == nullptr)
    return;
  // The spans are taken before this pass links anything, so a constant placed below cannot widen
  // its routine's span and draw in further declarations.
  std::vector<RoutineLines> routines;
  for (BaseParser *declaration : unit.declarations)
    if (auto *routine = writable(declaration->asRoutine()))
      if (const RoutineLines lines = linesOf(unit, *routine);
          lines.heading != 0 && lines.heading < lines.lastDeclaration)
        routines.push_back(lines);
  if (routines.empty())
    return;
  const auto lineOf = [&](const BaseParser *declaration) {
    return unit.symbolInfos->declarationLine(unit.symbolNumber(declaration));
  };
  std::vector<FunctionDefineParser *> gainedConstants;
  for (BaseParser *declaration : unit.declarations) {
    if (auto *type = writable(declaration->asTypeDeclaration());
        type != nullptr && type->routine == nullptr && (type->flag1 & kInterfaceFlag) == 0) {
      if (FunctionDefineParser *routine = routineAround(routines, lineOf(type))) {
        type->routine = routine;
        routine->types.push_back(type);
      }
    } else if (auto *constant = writable(declaration->asTypedConstant());
               constant != nullptr && constant->routine == nullptr &&
               constant->classMember == nullptr && constant->mayBelongToRoutine()) {
      if (FunctionDefineParser *routine = routineAround(routines, lineOf(constant))) {
        constant->routine = routine;
        routine->typedConstants.push_back(constant);
        // A routine is noted once per constant gained; sorting its list again changes nothing.
        gainedConstants.push_back(routine);
      }
    }
  }
  // A routine lists its typed constants in the order the unit holds them.
  for (FunctionDefineParser *routine : gainedConstants)
    std::ranges::stable_sort(routine->typedConstants, {}, [&](const BaseParser *constant) {
      return unit.symbolNumber(constant);
    });
}

} // namespace unitrev
