// The declarations of a used unit, as far as the units that use it need them: the names it
// exports with their hashes, and the types those names reach (enumerations with their members,
// subranges, sets, arrays, strings, pointers and records with their fields). Names are owned
// copies, so the unit's file and its parser objects need not be kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/common.hpp"

namespace unitrev {

class DcuParser;

// A type as the used unit refers to it: one of its own (an index into types), one it imports
// itself (an index into imports), or none it can tell.
struct DeclaredTypeRef {
  enum class Kind : std::uint8_t { None, Own, Import };
  Kind kind = Kind::None;
  std::uint32_t index = 0;
};

// An imported type of the used unit: the unit it comes from, its name there, and the stamp.
struct DeclaredImport {
  std::string unit;
  std::string name;
  std::uint32_t stamp = 0;
};

struct DeclaredField {
  std::string name;
  std::int64_t offset = 0;
  DeclaredTypeRef type;
};

// A virtual or dynamic method of a class, where the listings of its users find it: by its
// slot in the VMT (counted in pointers from the VMT pointer, negative for the fixed methods of
// TObject such as Destroy) or by its dynamic index.
struct DeclaredMethod {
  std::string name;
  std::int64_t slot = 0;
  bool dynamic = false;
};

struct DeclaredType {
  // Address: a type whose values are addresses (classes, interfaces, pointers, procedural
  // types, dynamic arrays); Class: a class, an address too, with its fields and methods.
  // String: a long string, whose value is a reference to its characters. Other: a type whose
  // values its users do not decode; of it only the size and the name are kept.
  enum class Kind : std::uint8_t {
    Other,
    Address,
    Enumeration,
    Range,
    Set,
    Record,
    Array,
    String,
    ShortString,
    Class
  };
  Kind kind = Kind::Other;
  std::string name; // empty (or made by the compiler) for an anonymous type
  std::uint64_t size = 0;
  // Enumerations: the member names and their ordinals; empty for a subrange of the
  // enumeration in base, whose bounds are low and high. Ranges: the bounds.
  std::vector<std::string> members;
  std::vector<std::int64_t> ordinals;
  std::int64_t low = 0;
  std::int64_t high = 0;
  RangeType rangeType = RangeType::Integer;
  // Sets: the element type and the ordinal / 8 of the first stored byte. Arrays: the element
  // type. Classes: the parent class.
  DeclaredTypeRef base;
  std::uint8_t firstByte = 0;
  // Records and classes; the type of a class's field is known only where it is a class.
  std::vector<DeclaredField> fields;
  // Classes: the virtual and dynamic methods the class declares or overrides.
  std::vector<DeclaredMethod> methods;
  // Strings: the language's name of the string type (AnsiString, UnicodeString, WideString),
  // which tells the header before the characters; pointers to characters: PAnsiChar,
  // PWideChar or PChar, which tells their width. Empty for every other type.
  std::string languageType;

  // Whether values of the type are one address (classes, pointers ...).
  bool isAddress() const { return (kind == Kind::Address || kind == Kind::Class) && size == 4; }
  // The name of the enumeration member with this ordinal, if there is one.
  std::optional<std::string> memberNamed(std::int64_t ordinal) const;
};

// A name that the unit exports: where its text lies in the unit's nameText, its hash, and for a
// type declaration the type it names. Kept small: a unit exports thousands.
struct DeclaredName {
  std::uint32_t nameOffset = 0;
  std::uint32_t nameLength = 0;
  std::uint32_t hash = 0;
  bool isType = false;
  DeclaredTypeRef type;
};

class UnitDeclarations {
public:
  // Collects the exported names and the types they reach from a unit read to its end.
  static UnitDeclarations of(const DcuParser &unit);

  // The exported names of this spelling (overloaded routines share one), in record order.
  std::vector<const DeclaredName *> named(std::string_view name) const;
  std::string_view nameOf(const DeclaredName &entry) const {
    return std::string_view(nameText).substr(entry.nameOffset, entry.nameLength);
  }
  // About the bytes that the declarations take in memory, for the budget of used units.
  std::size_t memoryUse() const;

  std::string unitName;
  std::vector<DeclaredType> types;
  std::vector<DeclaredImport> imports;
  // The exported names one after another, and the entries that point into them, sorted by
  // name, then in record order.
  std::string nameText;
  std::vector<DeclaredName> names;
};

} // namespace unitrev
