/*
 * Copies the types reachable from a starting type into a self-contained list whose entries refer
 * to each other by position. refOf reserves an entry for a type on first sight and queues it; fill
 * then describes the queued types, which may queue more, until none is left. Imported types get a
 * list of their own and are not followed further. fill must run after the calls of refOf, or the
 * reserved entries stay blank.
 */
#include "reader/typecollector.hpp"

#include <fmt/format.h>

#include "parsers/declarations/importbaseparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/declarations/valuedecoder.hpp"
#include "parsers/types/arraydefineparser.hpp"
#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/classdefineparser.hpp"
#include "parsers/types/dynamicarraydefineparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/interfacedefineparser.hpp"
#include "parsers/types/methodmemberparser.hpp"
#include "parsers/types/pointerdefineparser.hpp"
#include "parsers/types/proceduredefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"
#include "parsers/types/recorddefineparser.hpp"
#include "parsers/types/setdefineparser.hpp"
#include "parsers/types/shortstringdefineparser.hpp"
#include "parsers/types/stringdefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// Kinds whose values are addresses: one, or two for a procedural type of 8 bytes (a method
// pointer, code and object).
bool holdsAddresses(const TypeDefineParser &definition) {
  // The tests go by parser class and not by size, so the caller needs the size of the type to tell
  // one address from two.
  return dynamic_cast<const PointerDefineParser *>(&definition) != nullptr ||
         dynamic_cast<const ClassDefineParser *>(&definition) != nullptr ||
         dynamic_cast<const InterfaceDefineParser *>(&definition) != nullptr ||
         dynamic_cast<const DynamicArrayDefineParser *>(&definition) != nullptr ||
         dynamic_cast<const ProcedureDefineParser *>(&definition) != nullptr;
}

} // namespace

DeclaredTypeRef TypeCollector::refOf(std::uint64_t typeIndex) {
  const BaseParser *type = unit_.typeAt(typeIndex);
  if (const auto *import = dynamic_cast<const ImportBaseParser *>(type))
    return importRef(*import);
  // Also taken when the index resolves to no type, since a dynamic_cast of nullptr gives nullptr.
  // The caller then gets an empty reference.
  if (dynamic_cast<const TypeDefineParser *>(type) == nullptr)
    return {};
  // The current size is the position the new entry will take. Because the position is recorded
  // before the type is described, a class with a field of its own class finds itself here, and the
  // collection ends instead of going round.
  const auto [found, added] = own_.try_emplace(typeIndex, declarations_.types.size());
  if (added) {
    declarations_.types.emplace_back();
    pending_.push_back(typeIndex);
  }
  return {DeclaredTypeRef::Kind::Own, static_cast<std::uint32_t>(found->second)};
}

void TypeCollector::fill() {
  while (!pending_.empty()) {
    const std::uint64_t typeIndex = pending_.back();
    // Removed before describing, because describe may push further types onto the same stack.
    pending_.pop_back();
    // Filled apart from the list entry: reaching further types may grow the list.
    DeclaredType copy = describe(typeIndex);
    declarations_.types[own_.at(typeIndex)] = std::move(copy);
  }
}

DeclaredTypeRef TypeCollector::importRef(const ImportBaseParser &import) {
  // Keyed by the address of the import record, so two records that name the same type get two
  // entries. An import without an owner is listed with an empty unit name.
  const auto [found, added] = imports_.try_emplace(&import, declarations_.imports.size());
  if (added)
    declarations_.imports.push_back(
        {std::string(import.owner != nullptr ? import.owner->name : std::string_view()),
         std::string(import.ownName), import.stamp});
  return {DeclaredTypeRef::Kind::Import, static_cast<std::uint32_t>(found->second)};
}

DeclaredType TypeCollector::describe(std::uint64_t typeIndex) {
  // The cast to a reference would throw on another kind of record; refOf queues an index only
  // after the same test has passed. The first matching branch below decides the kind, and a
  // definition that matches none keeps the default kind with its name and size.
  const auto &definition = dynamic_cast<const TypeDefineParser &>(*unit_.typeAt(typeIndex));
  DeclaredType type;
  type.name = std::string(definition.declaredName());
  type.size = definition.size;
  if (const auto *enumeration = dynamic_cast<const EnumDefineParser *>(&definition)) {
    type.kind = DeclaredType::Kind::Enumeration;
    // Members of a scoped enumeration are named through their type.
    const std::string scope = enumeration->scoped && !isHiddenName(type.name)
                                  ? fmt::format("{}.", type.name)
                                  : std::string();
    for (const EnumDefineParser::Member &member : enumeration->memberValues) {
      // Names and ordinals are parallel lists, so both must grow together.
      type.members.push_back(scope + std::string(member.name));
      type.ordinals.push_back(member.ordinal);
    }
    type.low = enumeration->low;
    type.high = enumeration->high;
    // An enumeration without members of its own refers to its base type instead, where the names
    // can be found.
    if (enumeration->members.empty())
      type.base = refOf(enumeration->baseType);
  } else if (const auto *range = dynamic_cast<const RangeDefineParser *>(&definition)) {
    type.kind = DeclaredType::Kind::Range;
    type.low = range->low;
    type.high = range->high;
    type.rangeType = range->rangeType;
  } else if (const auto *set = dynamic_cast<const SetDefineParser *>(&definition)) {
    type.kind = DeclaredType::Kind::Set;
    type.base = refOf(set->elementType);
    type.firstByte = set->flags;
  } else if (dynamic_cast<const ShortStringDefineParser *>(&definition) != nullptr) {
    type.kind = DeclaredType::Kind::ShortString;
  } else if (const auto *array = dynamic_cast<const ArrayDefineParser *>(&definition)) {
    type.kind = DeclaredType::Kind::Array;
    type.base = refOf(array->elementType);
  } else if (const auto *string = dynamic_cast<const StringDefineParser *>(&definition)) {
    type.kind = DeclaredType::Kind::String;
    type.languageType = std::string(string->baseName());
  } else if (const auto *record = dynamic_cast<const RecordDefineParser *>(&definition)) {
    type.kind = DeclaredType::Kind::Record;
    // Unlike in a class, the type of each field is followed here, whatever its kind.
    for (const MemberParser *member : record->members)
      if (const auto *field = dynamic_cast<const FieldMemberParser *>(member))
        type.fields.push_back({std::string(field->name), field->offset, refOf(field->typeIndex)});
  } else if (const auto *body = dynamic_cast<const ClassBodyDefineParser *>(&definition)) {
    type.kind = DeclaredType::Kind::Class;
    describeClass(*body, type);
  } else if (holdsAddresses(definition)) {
    type.kind = DeclaredType::Kind::Address;
    type.languageType = characterPointer(unit_, typeIndex, definition.definitionText());
  }
  return type;
}

void TypeCollector::describeClass(const ClassBodyDefineParser &body, DeclaredType &type) {
  // This queues the parent as well, so fill climbs the ancestors until it meets an import or a
  // class without a parent type.
  type.base = refOf(body.parentType);
  for (const MemberParser *member : body.members) {
    if (const auto *field = dynamic_cast<const FieldMemberParser *>(member)) {
      // Only a field of a class leads further, to that class's members.
      const BaseParser *fieldType = unit_.typeAt(field->typeIndex);
      const bool leads = dynamic_cast<const ClassBodyDefineParser *>(fieldType) != nullptr ||
                         dynamic_cast<const ImportBaseParser *>(fieldType) != nullptr;
      // Other fields keep their name and offset with an empty reference, which stops one class
      // from pulling in the types of all its fields.
      type.fields.push_back({std::string(field->name), field->offset,
                             leads ? refOf(field->typeIndex) : DeclaredTypeRef{}});
    } else if (const auto *method = dynamic_cast<const MethodMemberParser *>(member)) {
      // Methods with neither a VMT slot nor a dynamic one are left out. The last value tells which
      // of the two the slot number belongs to.
      if (method->hasVmtSlot() || method->isDynamic())
        type.methods.push_back({std::string(method->name), method->slot, method->isDynamic()});
    }
  }
  type.fields.shrink_to_fit();
  type.methods.shrink_to_fit();
}

} // namespace unitrev
