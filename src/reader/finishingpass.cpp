#include "reader/finishingpass.hpp"

#include <fmt/format.h>
#include <string>
#include <vector>

#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/classconstantowners.hpp"
#include "reader/dcuparser.hpp"
#include "reader/nestedroutines.hpp"
#include "reader/routineconstantowners.hpp"

namespace unitrev {
namespace {

// Makes a constant of an enumeration type one of the enumeration's members; false for any
// other declaration. An enumeration without type data keeps the members' values.
bool foldIntoEnumeration(const DcuParser &unit, BaseParser *declaration) {
  const auto *constant = dynamic_cast<const ConstDeclareParser *>(declaration);
  if (constant == nullptr)
    return false;
  auto *enumeration = dynamic_cast<EnumDefineParser *>(unit.typeAt(constant->typeIndex));
  if (enumeration == nullptr)
    return false;
  // Members of a scoped enumeration have flag words below the interface bit; the last member
  // decides.
  enumeration->scoped = constant->flag1 < kInterfaceFlag;
  enumeration->members.push_back(
      enumeration->dataSize != 0 ? std::string(constant->name)
                                 : fmt::format("{} = {}", constant->name, constant->valueText()));
  if (constant->valueBytes.empty())
    enumeration->memberValues.push_back({constant->name, constant->value});
  return true;
}

// False for no name and for the names the compiler makes for anonymous types ('.', ':').
bool isVisibleTypeName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.front() != ':';
}

} // namespace

void FinishingPass::nameTypes(DcuParser &unit) {
  std::vector<BaseParser *> kept;
  for (BaseParser *declaration : unit.declarations)
    if (!foldIntoEnumeration(unit, declaration))
      kept.push_back(declaration);
  unit.declarations = std::move(kept);

  // Both remaining steps only read the enumerations' markers, so one walk serves them.
  for (BaseParser *declaration : unit.declarations) {
    auto *type = dynamic_cast<TypeDeclareParser *>(declaration);
    if (type == nullptr)
      continue;
    BaseParser *named = unit.typeAt(type->typeIndex);
    const auto *enumeration = dynamic_cast<const EnumDefineParser *>(named);
    if (type->flag1 > kInterfaceFlag && enumeration != nullptr && enumeration->scoped)
      type->scoped = true;
    // The first declaration names the definition: a later one of the same definition is an
    // alias of it (System's TVarOp = Integer), which Pascal can only declare after it. Only a
    // name that the compiler made for an anonymous type gives way.
    if (auto *definition = dynamic_cast<TypeDefineParser *>(named))
      if (!isVisibleTypeName(definition->declaredName()))
        definition->setDeclaredName(type->name);
  }
}

void FinishingPass::placeInOwners(DcuParser &unit) {
  ClassConstantOwners::run(unit);
  RoutineConstantOwners::run(unit);
  NestedRoutines::run(unit);
}

} // namespace unitrev
