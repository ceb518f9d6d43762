#include "reader/unitdeclarations.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <unordered_map>

#include "parsers/declarations/importbaseparser.hpp"
#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/classdefineparser.hpp"
#include "parsers/types/dynamicarraydefineparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/interfacedefineparser.hpp"
#include "parsers/types/pointerdefineparser.hpp"
#include "parsers/types/proceduredefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"
#include "parsers/types/recorddefineparser.hpp"
#include "parsers/types/setdefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// Copies the types that the exported names reach, each once, in the order they are reached.
// The references between types are followed with an explicit list, so types that refer to
// each other (a record of a set of an enumeration ...) need no recursion.
class TypeCollector {
public:
  TypeCollector(const DcuParser &unit, UnitDeclarations &declarations)
      : unit_(unit), declarations_(declarations) {}

  DeclaredTypeRef refOf(std::uint64_t typeIndex) {
    const BaseParser *type = unit_.typeAt(typeIndex);
    if (const auto *import = dynamic_cast<const ImportBaseParser *>(type))
      return importRef(*import);
    if (dynamic_cast<const TypeDefineParser *>(type) == nullptr)
      return {};
    const auto [found, added] = own_.try_emplace(typeIndex, declarations_.types.size());
    if (added) {
      declarations_.types.emplace_back();
      pending_.push_back(typeIndex);
    }
    return {DeclaredTypeRef::Kind::Own, static_cast<std::uint32_t>(found->second)};
  }

  // Fills the types reached so far, and those they reach in turn.
  void fill() {
    while (!pending_.empty()) {
      const std::uint64_t typeIndex = pending_.back();
      pending_.pop_back();
      // Filled apart from the list entry: reaching further types may grow the list.
      DeclaredType copy = describe(typeIndex);
      declarations_.types[own_.at(typeIndex)] = std::move(copy);
    }
  }

private:
  DeclaredTypeRef importRef(const ImportBaseParser &import) {
    const auto [found, added] = imports_.try_emplace(&import, declarations_.imports.size());
    if (added)
      declarations_.imports.push_back(
          {std::string(import.owner != nullptr ? import.owner->name : std::string_view()),
           std::string(import.ownName), import.stamp});
    return {DeclaredTypeRef::Kind::Import, static_cast<std::uint32_t>(found->second)};
  }

  static bool holdsAddresses(const TypeDefineParser &definition) {
    return dynamic_cast<const PointerDefineParser *>(&definition) != nullptr ||
           dynamic_cast<const ClassDefineParser *>(&definition) != nullptr ||
           dynamic_cast<const ClassBodyDefineParser *>(&definition) != nullptr ||
           dynamic_cast<const InterfaceDefineParser *>(&definition) != nullptr ||
           dynamic_cast<const DynamicArrayDefineParser *>(&definition) != nullptr ||
           (dynamic_cast<const ProcedureDefineParser *>(&definition) != nullptr &&
            definition.size == 4);
  }

  DeclaredType describe(std::uint64_t typeIndex) {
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
        type.members.push_back(scope + std::string(member.name));
        type.ordinals.push_back(member.ordinal);
      }
      type.low = enumeration->low;
      type.high = enumeration->high;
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
    } else if (const auto *record = dynamic_cast<const RecordDefineParser *>(&definition)) {
      type.kind = DeclaredType::Kind::Record;
      for (const MemberParser *member : record->members)
        if (const auto *field = dynamic_cast<const FieldMemberParser *>(member))
          type.fields.push_back({std::string(field->name), field->offset, refOf(field->typeIndex)});
    } else if (holdsAddresses(definition)) {
      type.kind = DeclaredType::Kind::Address;
    }
    return type;
  }

  const DcuParser &unit_;
  UnitDeclarations &declarations_;
  std::unordered_map<std::uint64_t, std::size_t> own_;
  std::unordered_map<const ImportBaseParser *, std::size_t> imports_;
  std::vector<std::uint64_t> pending_;
};

} // namespace

UnitDeclarations UnitDeclarations::of(const DcuParser &unit) {
  UnitDeclarations declarations;
  declarations.unitName = unit.unitName;
  TypeCollector collector(unit, declarations);
  // What other units can import carries the interface bit, and with it the hash that their
  // imports repeat.
  for (const BaseParser *symbol : unit.symbols) {
    const auto *named = dynamic_cast<const NameFlagParser *>(symbol);
    if (named == nullptr || (named->flag1 & kInterfaceFlag) == 0 ||
        dynamic_cast<const UseParser *>(symbol) != nullptr)
      continue;
    // Names and the unit data stay below 4 GiB, so the offsets fit.
    DeclaredName entry{static_cast<std::uint32_t>(declarations.nameText.size()),
                       static_cast<std::uint32_t>(named->name.size()),
                       static_cast<std::uint32_t>(named->hash),
                       false,
                       {}};
    declarations.nameText += named->name;
    if (const auto *type = dynamic_cast<const TypeDeclareParser *>(symbol)) {
      entry.isType = true;
      entry.type = collector.refOf(type->typeIndex);
    }
    declarations.names.push_back(std::move(entry));
  }
  collector.fill();
  std::ranges::stable_sort(declarations.names, {}, [&declarations](const DeclaredName &entry) {
    return declarations.nameOf(entry);
  });
  declarations.names.shrink_to_fit();
  declarations.nameText.shrink_to_fit();
  declarations.types.shrink_to_fit();
  return declarations;
}

std::optional<std::string> DeclaredType::memberNamed(std::int64_t ordinal) const {
  const auto found = std::ranges::find(ordinals, ordinal);
  if (found == ordinals.end())
    return std::nullopt;
  return members[static_cast<std::size_t>(found - ordinals.begin())];
}

std::vector<const DeclaredName *> UnitDeclarations::named(std::string_view name) const {
  std::vector<const DeclaredName *> found;
  const auto text = [this](const DeclaredName &entry) { return nameOf(entry); };
  auto entry = std::ranges::lower_bound(names, name, {}, text);
  for (; entry != names.end() && nameOf(*entry) == name; ++entry)
    found.push_back(&*entry);
  return found;
}

} // namespace unitrev
