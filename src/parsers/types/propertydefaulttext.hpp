// The value after "default" in a property declaration, from the 32 bits the property record
// holds. Delphi allows defaults for ordinal types and for sets of up to 32 members, and the
// text names the value as the source can write it: a member of an enumeration by its name, a
// set by the names of its members ("[dkBlended]"), a number for the integer types, True/False
// and characters for the basic types.
#pragma once

#include <cstdint>
#include <string>

namespace unitrev {

class DcuParser;

class PropertyDefaultText {
public:
  // Empty where this unit does not name the value: an enumeration or a set whose members are
  // declared in another unit (or anonymously there), and any type of another unit whose kind
  // is not known. A cast of the bits to such a type would not be Pascal for a set and would
  // hide for an enumeration that the member names are missing.
  static std::string of(const DcuParser &unit, std::uint64_t typeIndex, std::uint32_t value);
};

} // namespace unitrev
