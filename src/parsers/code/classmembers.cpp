/*
 * Answers which field or method an access through a class or interface value means. The
 * constructor sorts the unit's types into two tables by type index, and the queries climb from the
 * given type to its parents through them, so the nearest declaration wins. Virtual methods are the
 * exception: their entry is read from the fixups over the class's own VMT. A failed lookup yields
 * nullptr or an empty MethodName.
 */
#include "parsers/code/classmembers.hpp"

#include "parsers/code/fixupsparser.hpp"
#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/interfacedefineparser.hpp"
#include "parsers/types/methodmemberparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// A VMT pointer points this far into the VMT: the virtual methods start there, the fixed
// entries (parent, class name, ...) lie before.
constexpr std::int64_t kVmtMethodsOffset = 88;
// The parent class's VMT pointer in a VMT; the entries up to it are no method pointers.
constexpr std::int64_t kParentOffset = 40;
constexpr std::int64_t kPointerSize = 4;

} // namespace

void MethodName::appendTo(std::string &text) const {
  // Names taken from symbols come without an owner and are written as they are; interface methods
  // bring one.
  if (!owner.empty()) {
    text += owner;
    text += '.';
  }
  text += name;
}

// Type indexes start at 1, so both tables have one entry more than there are types and entry 0
// stays nullptr.
ClassMembers::ClassMembers(const DcuParser &unit)
    : unit_(unit), classes_(unit.types.size() + 1), interfaces_(unit.types.size() + 1) {
  for (std::size_t index = 1; index <= unit.types.size(); ++index) {
    const BaseParser *type = unit.typeAt(index);
    classes_[index] = dynamic_cast<const ClassBodyDefineParser *>(type);
    if (classes_[index] == nullptr)
      interfaces_[index] = dynamic_cast<const InterfaceDefineParser *>(type);
  }
}

const ClassBodyDefineParser *ClassMembers::classOf(std::uint64_t typeIndex) const {
  // An index past the table gives nullptr, as one of another kind does; either ends a walk through
  // the parents.
  return typeIndex < classes_.size() ? classes_[typeIndex] : nullptr;
}

const InterfaceDefineParser *ClassMembers::interfaceOf(std::uint64_t typeIndex) const {
  return typeIndex < interfaces_.size() ? interfaces_[typeIndex] : nullptr;
}

const ClassBodyDefineParser *ClassMembers::parentOf(const ClassBodyDefineParser &type) const {
  return classOf(type.parentType);
}

const InterfaceDefineParser *ClassMembers::parentOf(const InterfaceDefineParser &type) const {
  return interfaceOf(type.parentType);
}

const FieldMemberParser *ClassMembers::fieldAt(const ClassBodyDefineParser &type,
                                               std::int64_t offset) const {
  // The given class counts too: with 3 types at most 3 classes are tried.
  std::size_t hops = unit_.types.size();
  for (const ClassBodyDefineParser *owner = &type; owner != nullptr && hops-- != 0;
       owner = parentOf(*owner))
    if (const FieldMemberParser *field = owner->fieldAt(offset))
      return field;
  return nullptr;
}

MethodName ClassMembers::virtualMethodAt(const ClassBodyDefineParser &type,
                                         std::int64_t displacement) const {
  // The class's own VMT holds every slot, the inherited ones too.
  const FixupsParser *fixups = unit_.fixups;
  if (fixups == nullptr || type.vmtSymbol == 0)
    return {};
  const std::optional<std::uint64_t> start = fixups->startOf(type.vmtSymbol);
  if (!start)
    return {};
  // Displacement 0 gives 88, the first virtual method; -44 gives 44, the lowest entry let through,
  // and -48 gives 40, the parent pointer, which is refused. The check also keeps the value
  // positive for the unsigned cast.
  const std::int64_t at = kVmtMethodsOffset + displacement;
  if (at < kParentOffset + kPointerSize)
    return {};
  const std::optional<FixupItem> entry = fixups->find(*start + static_cast<std::uint64_t>(at));
  if (!entry || !entry->isAddress())
    return {};
  return {{}, unit_.symbolName(entry->symbolIndex)};
}

MethodName ClassMembers::dynamicMethod(const ClassBodyDefineParser &type,
                                       std::uint16_t index) const {
  std::size_t hops = unit_.types.size();
  for (const ClassBodyDefineParser *owner = &type; owner != nullptr && hops-- != 0;
       owner = parentOf(*owner))
    for (const MemberParser *member : owner->members) {
      const auto *method = dynamic_cast<const MethodMemberParser *>(member);
      // Only the slot's low 16 bits count: 0xFFFFFFFE matches index 0xFFFE. An entry with routine
      // 0 is passed over and the search goes on.
      if (method != nullptr && method->isDynamicTableEntry() && method->routine != 0 &&
          static_cast<std::uint16_t>(method->slot) == index)
        return {{}, unit_.symbolName(method->routine)};
    }
  return {};
}

MethodName ClassMembers::interfaceMethodAt(const InterfaceDefineParser &type,
                                           std::int64_t displacement) const {
  if (displacement < 0 || displacement % kPointerSize != 0)
    return {};
  // Displacement 12 is slot 3. The parents are searched for the same number, so slots count
  // through the whole table, inherited methods included.
  const std::int64_t slot = displacement / kPointerSize;
  std::size_t hops = unit_.types.size();
  for (const InterfaceDefineParser *owner = &type; owner != nullptr && hops-- != 0;
       owner = parentOf(*owner))
    for (const MemberParser *member : owner->members) {
      const auto *method = dynamic_cast<const MethodMemberParser *>(member);
      if (method != nullptr && method->slot == slot && !owner->declaredName().empty())
        return {owner->declaredName(), method->name};
    }
  return {};
}

} // namespace unitrev
