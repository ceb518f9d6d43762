/*
 * Finds the fields and methods of a class from a used unit by walking from that class up through
 * its bases, so the nearest declaration wins. The walk starts from a type index that resolves to a
 * class, and every lookup goes through upwards with a test that stores its hit and stops. An empty
 * object may be asked too: the walk then visits nothing and the result stays empty.
 */
#include "reader/importedclass.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// Parents followed before giving up: real hierarchies are a few dozen classes deep; a class
// that names itself as its parent goes no further.
constexpr int kMaxParents = 64;
// A VMT entry is one code pointer wide.
constexpr std::int64_t kSlotSize = 4;

} // namespace

ImportedClass ImportedClass::of(const DcuParser &unit, std::uint64_t typeIndex) {
  const ResolvedType type = unit.importedType(typeIndex);
  if (!type || type.type->kind != DeclaredType::Kind::Class)
    return {};
  return ImportedClass(unit.usedUnits(), type);
}

ImportedClass ImportedClass::classAt(DeclaredTypeRef ref) const {
  const ResolvedType type = units_->resolve(*type_.unit, ref);
  if (!type || type.type->kind != DeclaredType::Kind::Class)
    return {};
  return ImportedClass(units_, type);
}

// Reads through type_.type, so the class must not be empty; a base that does not resolve to a
// class gives an empty one, which ends upwards.
ImportedClass ImportedClass::parent() const { return classAt(type_.type->base); }

template <class Visit> void ImportedClass::upwards(const Visit &visit) const {
  ImportedClass current = *this;
  for (int depth = 0; current && depth < kMaxParents; ++depth, current = current.parent())
    if (visit(current))
      return;
}

ImportedField ImportedClass::fieldAt(std::int64_t offset) const {
  ImportedField found;
  upwards([&](const ImportedClass &owner) {
    for (const DeclaredField &field : owner.type_.type->fields)
      if (field.offset == offset) {
        // The type reference counts within the declaring class's unit, so owner resolves it, not
        // the class the search began at.
        found = {field.name, owner.classAt(field.type)};
        return true;
      }
    return false;
  });
  return found;
}

template <class Match> std::string ImportedClass::methodWhere(const Match &matches) const {
  std::string found;
  upwards([&](const ImportedClass &owner) {
    for (const DeclaredMethod &method : owner.type_.type->methods)
      if (matches(method)) {
        found = fmt::format("{}.{}", owner.name(), method.name);
        return true;
      }
    return false;
  });
  return found;
}

std::string ImportedClass::virtualMethodAt(std::int64_t displacement) const {
  // Displacement 8 is slot 2; without this test 6 would be cut down to slot 1.
  if (displacement % kSlotSize != 0)
    return {};
  return methodWhere([slot = displacement / kSlotSize](const DeclaredMethod &method) {
    // The slot member holds the index for dynamic methods, so the flag keeps the two numberings
    // apart.
    return !method.dynamic && method.slot == slot;
  });
}

std::string ImportedClass::dynamicMethod(std::int64_t index) const {
  return methodWhere(
      [index](const DeclaredMethod &method) { return method.dynamic && method.slot == index; });
}

const DeclaredMethod *ImportedClass::method(std::string_view methodName) const {
  // Pascal names are compared without regard to case.
  const std::string wanted = lowerCase(methodName);
  const DeclaredMethod *found = nullptr;
  upwards([&](const ImportedClass &owner) {
    for (const DeclaredMethod &method : owner.type_.type->methods)
      if (lowerCase(method.name) == wanted) {
        found = &method;
        return true;
      }
    return false;
  });
  return found;
}

} // namespace unitrev
