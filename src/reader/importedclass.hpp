// A class of a used unit, as the listings of the units that use it name its members: its
// fields by their offsets in the instance, its virtual methods by their slots in the VMT and
// its dynamic methods by their indexes, each found in the class or the nearest parent that
// declares it (an override declares the slot again). Also what an `override` of the unit's own
// classes finds in an imported parent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/usedunits.hpp"

namespace unitrev {

class DcuParser;
struct ImportedField;

class ImportedClass {
public:
  ImportedClass() = default;
  // The class that a type index of the unit names (an import of a class of another unit),
  // where the used units lay it out; empty otherwise.
  static ImportedClass of(const DcuParser &unit, std::uint64_t typeIndex);

  explicit operator bool() const { return type_.type != nullptr; }
  std::string_view name() const { return type_.type->name; }
  // The parent class, where the used units lay it out.
  ImportedClass parent() const;

  // The field at an offset of the instance, in the class or a parent.
  ImportedField fieldAt(std::int64_t offset) const;
  // "TClass.Method" for the virtual method whose VMT entry lies at displacement bytes from the
  // VMT pointer, or for a dynamic method by its index; "" where no class declares it.
  std::string virtualMethodAt(std::int64_t displacement) const;
  std::string dynamicMethod(std::int64_t index) const;
  // The virtual or dynamic method of this name in the class or a parent, or nullptr: what an
  // override in a class derived from it overrides.
  const DeclaredMethod *method(std::string_view methodName) const;

private:
  ImportedClass(UsedUnits *units, ResolvedType type) : units_(units), type_(type) {}
  // The class that a reference inside the class's unit names, if it is one.
  ImportedClass classAt(DeclaredTypeRef ref) const;
  // Calls visit with the class, then with each parent, until it returns true.
  template <class Visit> void upwards(const Visit &visit) const;
  // "TClass.Method" for the first method in the class or a parent that matches.
  template <class Match> std::string methodWhere(const Match &matches) const;

  UsedUnits *units_ = nullptr;
  ResolvedType type_;
};

// A field of an imported class, and its class where it holds an object of one.
struct ImportedField {
  std::string_view name; // empty when no class declares a field there
  ImportedClass type;
};

} // namespace unitrev
