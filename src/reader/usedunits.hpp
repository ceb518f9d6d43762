// The units that the units of one run use. Each is read when a unit that uses it is (or an
// import first needs it) and kept as its declarations only, as long as the declarations of all
// fit a budget; a unit the run converts is kept the same way while it is converted. Imports are
// resolved against them by name and checked with their stamps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "driver/common.hpp"
#include "reader/unitdeclarations.hpp"

namespace unitrev {

class DcuParser;
class UnitSource;

// A type of a used unit, with the declarations its own references are resolved against. Where
// the references end in a type of System and System itself is not at hand, type is nullptr and
// systemName its name there: the basic types of System are laid out by the language.
struct ResolvedType {
  const UnitDeclarations *unit = nullptr;
  const DeclaredType *type = nullptr;
  std::string_view systemName;
  explicit operator bool() const { return type != nullptr; }
};

class UsedUnits {
public:
  UsedUnits(UnitSource &source, const Settings &settings) : source_(source), settings_(settings) {}

  // The declarations of the unit with this name, read on the first request; nullptr when it
  // is not at hand, with the reason in problem.
  const UnitDeclarations *find(std::string_view unitName, std::string &problem);
  // Keeps the declarations of a unit read to its end under its name, unless a unit of that name
  // is known already, so that the units it uses find it when they refer back to it. True when
  // it was added: the caller forgets it once it is done with the unit, as the declarations of
  // every unit of a run would not fit in its memory; a later user looks for it again.
  bool remember(const DcuParser &unit);
  void forget(std::string_view unitName);
  // Between conversions, when no declarations are in use: drops the units used least recently
  // until the rest fit the budget; a later user reads them again.
  void releaseUnused();
  // What an import of name from unit names there: a type declaration for a type import, any
  // exported name otherwise, whose hash is the import's stamp (a stamp of 0 checks nothing).
  struct ImportLookup {
    const UnitDeclarations *unit = nullptr;
    const DeclaredName *entry = nullptr; // nullptr when it does not resolve, then why:
    std::string problem;
    bool hashMismatch = false;
  };
  ImportLookup findImport(std::string_view unit, std::string_view name, std::uint32_t stamp,
                          bool isType);
  // The type that a reference inside a used unit stands for, following imports of that unit
  // into the units they name; nothing where a unit or a name is not at hand (but the name of a
  // type of System that is not at hand).
  ResolvedType resolve(const UnitDeclarations &unit, DeclaredTypeRef ref);

private:
  struct Entry {
    std::unique_ptr<UnitDeclarations> declarations;
    // Why there are none, after "unit <name> ".
    std::string problem;
    // What the declarations take, and when they were last asked for.
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
  };
  Entry read(std::string_view unitName);
  // Keeps declarations in entry and counts them.
  void hold(Entry &entry, std::unique_ptr<UnitDeclarations> declarations);
  void drop(Entry &entry);

  UnitSource &source_;
  const Settings &settings_;
  // By the unit name in lower case.
  std::unordered_map<std::string, Entry> units_;
  std::uint64_t requests_ = 0;
  std::size_t heldBytes_ = 0;
};

// The name in lower case (ASCII letters only), for comparisons of unit and file names.
std::string lowerCase(std::string_view name);

} // namespace unitrev
