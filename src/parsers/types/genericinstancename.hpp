// Instances of generic types and methods of other units that the compiler placed in this unit
// (TList<TItem> for a TList<T> of Generics.Collections): their type declarations '*' and the
// routine records of their methods '(' carry bit 0x04 in flag3, and the declarations are named
// with the generic's unit in braces and qualified arguments,
// "{Generics.Collections}TList<U_Main.TItem>". A unit that declares generics holds instances
// of its own too, named in braces but without the flag: the open instance of each generic
// ("{Generics.Collections}TList<T>") and those its declarations name. The unit's source
// declares none of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace unitrev {

class GenericInstanceName {
public:
  // Whether a declaration or routine record with this flag3 is such an instance.
  static bool marksInstance(std::uint64_t flag3);
  // Whether a declaration or routine record is an instance: by the flag or by its braced
  // name.
  static bool isInstance(std::string_view name, std::uint64_t flag3);
  // The name as the unit's source writes it: without the braced unit names, and without the
  // qualification of arguments declared in this unit or in System ("TList<TItem>",
  // "TArray<Byte>"); arguments of other units keep their unit. An argument that names a
  // parameter of the unit's own generics (one of parameterNames) through its generic is
  // written by the parameter's name ("TList<T>.T" gives "T"). A name without braces is
  // returned as it is.
  static std::string
  pascalName(std::string_view name, std::string_view unitName,
             const std::unordered_set<std::string_view> *parameterNames = nullptr);
};

} // namespace unitrev
