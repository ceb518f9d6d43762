// What the names of a listing ask of the classes and interfaces whose values the code handles:
// the field at an offset of an instance, the virtual method at a place in the VMT, the dynamic
// method of an index, the method in a slot of an interface's table. Each is looked for in the
// type and then in its parents, as far as they are types of this unit; a question it cannot
// answer for certain gets no answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace unitrev {

class ClassBodyDefineParser;
class DcuParser;
class FieldMemberParser;
class InterfaceDefineParser;

// A method as the listing writes it: "TControl.Click", or the owner and the name apart
// ("IList" and "Get" for IList.Get).
struct MethodName {
  std::string_view owner;
  std::string_view name;

  bool empty() const { return name.empty(); }
  void appendTo(std::string &text) const;
};

class ClassMembers {
public:
  // Sorts the unit's types out once: the listing asks for every variable of every routine.
  explicit ClassMembers(const DcuParser &unit);

  // The class or the interface of the unit that a type index names, or nullptr.
  const ClassBodyDefineParser *classOf(std::uint64_t typeIndex) const;
  const InterfaceDefineParser *interfaceOf(std::uint64_t typeIndex) const;

  // The named field at the offset of an instance, the class's own or a parent's, or nullptr.
  const FieldMemberParser *fieldAt(const ClassBodyDefineParser &type, std::int64_t offset) const;
  // The method whose entry lies at displacement bytes from the class's VMT pointer.
  MethodName virtualMethodAt(const ClassBodyDefineParser &type, std::int64_t displacement) const;
  // The dynamic or message method of the 16-bit index that System's dynamic calls take.
  MethodName dynamicMethod(const ClassBodyDefineParser &type, std::uint16_t index) const;
  // The method whose entry lies at displacement bytes into the interface's method table.
  MethodName interfaceMethodAt(const InterfaceDefineParser &type, std::int64_t displacement) const;

private:
  // The parent of the unit's own, or nullptr; parents are followed no further than the unit
  // has types, so that a unit whose parents go round in a circle still ends.
  const ClassBodyDefineParser *parentOf(const ClassBodyDefineParser &type) const;
  const InterfaceDefineParser *parentOf(const InterfaceDefineParser &type) const;

  const DcuParser &unit_;
  // By type index (0 for none): the type when it is a class or an interface, else nullptr.
  std::vector<const ClassBodyDefineParser *> classes_;
  std::vector<const InterfaceDefineParser *> interfaces_;
};

} // namespace unitrev
