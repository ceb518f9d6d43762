// Instances of generic types and methods of other units that the compiler placed in this unit
// (TList<TItem> for a TList<T> of Generics.Collections): their type declarations '*' and the
// routine records of their methods '(' carry bit 0x04 in flag3, and the declarations are named
// with the generic's unit in braces and qualified arguments,
// "{Generics.Collections}TList<U_Main.TItem>". The unit's source declares none of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace unitrev {

class GenericInstanceName {
public:
  // Whether a declaration or routine record with this flag3 is such an instance.
  static bool marksInstance(std::uint64_t flag3);
  // The name as the unit's source writes it: without the braced unit names, and without the
  // qualification of arguments declared in this unit or in System ("TList<TItem>",
  // "TArray<Byte>"); arguments of other units keep their unit. A name without braces is
  // returned as it is.
  static std::string pascalName(std::string_view name, std::string_view unitName);
};

} // namespace unitrev
