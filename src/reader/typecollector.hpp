// Copies the types of a unit that its exported names reach into its declarations, each once,
// in the order they are reached. The references between types are followed with an explicit
// list, so types that refer to each other (a record of a set of an enumeration ...) need no
// recursion.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "reader/unitdeclarations.hpp"

namespace unitrev {

class ClassBodyDefineParser;
class DcuParser;
class ImportBaseParser;

class TypeCollector {
public:
  TypeCollector(const DcuParser &unit, UnitDeclarations &declarations)
      : unit_(unit), declarations_(declarations) {}

  // The reference to a type of the unit by its type index, reaching it if it is the unit's own.
  DeclaredTypeRef refOf(std::uint64_t typeIndex);
  // Fills the types reached so far, and those they reach in turn.
  void fill();

private:
  DeclaredTypeRef importRef(const ImportBaseParser &import);
  DeclaredType describe(std::uint64_t typeIndex);
  // The parent, the fields and the virtual and dynamic methods of a class.
  void describeClass(const ClassBodyDefineParser &body, DeclaredType &type);

  const DcuParser &unit_;
  UnitDeclarations &declarations_;
  std::unordered_map<std::uint64_t, std::size_t> own_;
  std::unordered_map<const ImportBaseParser *, std::size_t> imports_;
  std::vector<std::uint64_t> pending_;
};

} // namespace unitrev
