#include "reader/finishingpass.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/classconstantowners.hpp"
#include "reader/dcuparser.hpp"
#include "reader/nestedroutines.hpp"
#include "reader/routineconstantowners.hpp"
#include "reader/routinelineowners.hpp"

namespace unitrev {
namespace {

// Makes a constant of an enumeration type one of the enumeration's members and returns the
// enumeration; nullptr for any other declaration. An enumeration without type data keeps the
// members' values.
EnumDefineParser *foldIntoEnumeration(const DcuParser &unit, const BaseParser *declaration,
                                      bool unitLevel) {
  const NameParser *named = declaration->asName();
  const ConstDeclareParser *constant = named != nullptr ? named->asConstant() : nullptr;
  if (constant == nullptr || (!unitLevel && !constant->hasVisibleName()))
    return nullptr;
  const BaseParser *type = unit.typeAt(constant->typeIndex);
  auto *enumeration = type != nullptr ? writable(type->asEnumeration()) : nullptr;
  if (enumeration == nullptr)
    return nullptr;
  // Members of a scoped enumeration have flag words below the interface bit; the last member
  // decides. A routine's constants never have that bit.
  if (unitLevel)
    enumeration->scoped = constant->flag1 < kInterfaceFlag;
  enumeration->members.push_back(
      enumeration->dataSize != 0 ? std::string(constant->name)
                                 : fmt::format("{} = {}", constant->name, constant->valueText()));
  if (constant->valueBytes.empty())
    enumeration->memberValues.push_back({constant->name, constant->value});
  return enumeration;
}

// An enumeration declared in a routine has its members among the routine's constants, and
// its declaration at unit level: U_Main (an AreaEditor unit) holds `2A 08 "TSelMode" 00 00 00
// 31 04` at 0xBFD6, type 268, whose members smNull .. smRevers are constants 0x25 of type 268
// inside the routine T_Main.Filter_SelBtns_Click. Takes those constants out of the routines'
// locals into their enumerations; gives the routine of each enumeration.
std::unordered_map<const BaseParser *, FunctionDefineParser *>
foldRoutineEnumerations(const DcuParser &unit) {
  std::unordered_map<const BaseParser *, FunctionDefineParser *> owners;
  for (BaseParser *declaration : unit.declarations) {
    auto *routine = writable(declaration->asRoutine());
    if (routine == nullptr)
      continue;
    std::erase_if(routine->locals, [&](const NameParser *local) {
      const EnumDefineParser *enumeration = foldIntoEnumeration(unit, local, false);
      if (enumeration != nullptr)
        owners.emplace(enumeration, routine);
      return enumeration != nullptr;
    });
  }
  return owners;
}

// False for no name and for the names the compiler makes for anonymous types ('.', ':').
bool isVisibleTypeName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.front() != ':';
}

} // namespace

void FinishingPass::nameTypes(DcuParser &unit) {
  std::vector<BaseParser *> kept;
  for (BaseParser *declaration : unit.declarations)
    if (foldIntoEnumeration(unit, declaration, true) == nullptr)
      kept.push_back(declaration);
  unit.declarations = std::move(kept);
  const auto routineEnumerations = foldRoutineEnumerations(unit);

  // Both remaining steps only read the enumerations' markers, so one walk serves them.
  for (BaseParser *declaration : unit.declarations) {
    auto *type = writable(declaration->asTypeDeclaration());
    if (type == nullptr)
      continue;
    BaseParser *named = unit.typeAt(type->typeIndex);
    const EnumDefineParser *enumeration = named != nullptr ? named->asEnumeration() : nullptr;
    // The first declaration of a routine's enumeration stands in that routine.
    if (const auto owner = routineEnumerations.find(named);
        owner != routineEnumerations.end() && type->routine == nullptr &&
        std::ranges::none_of(owner->second->types, [&](const TypeDeclareParser *declared) {
          return declared->typeIndex == type->typeIndex;
        })) {
      type->routine = owner->second;
      owner->second->types.push_back(type);
    }
    if (type->flag1 > kInterfaceFlag && enumeration != nullptr && enumeration->scoped)
      type->scoped = true;
    // The first declaration names the definition: a later one of the same definition is an
    // alias of it (System's TVarOp = Integer), which Pascal can only declare after it. Only a
    // name that the compiler made for an anonymous type gives way.
    if (auto *definition = writable(definitionOf(named)))
      if (!isVisibleTypeName(definition->declaredName()))
        definition->setDeclaredName(type->name);
  }
}

void FinishingPass::placeInOwners(DcuParser &unit) {
  ClassConstantOwners::run(unit);
  RoutineConstantOwners::run(unit);
  RoutineLineOwners::run(unit);
  NestedRoutines::run(unit);
}

} // namespace unitrev
