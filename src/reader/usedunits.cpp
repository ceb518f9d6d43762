#include "reader/usedunits.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>
#include <vector>

#include "reader/dcuparser.hpp"
#include "reader/unitsource.hpp"

namespace unitrev {
namespace {

// Imports of imports followed before giving up: real units re-export types a few units deep;
// a unit whose types refer to each other in a circle goes no further.
constexpr int kMaxImportHops = 16;
// The declarations kept between conversions. Those of the units that nearly every unit uses
// (System, Windows, SysUtils, Classes ...) stay: with less, the units of the Delphi library read
// their used units again and again; with more, the declarations kept and the records of its
// largest unit together pass the memory that a run may take.
constexpr std::size_t kHeldBytesBudget = 3 << 20;

} // namespace

std::string lowerCase(std::string_view name) {
  std::string lower(name);
  for (char &c : lower)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

const UnitDeclarations *UsedUnits::find(std::string_view unitName, std::string &problem) {
  const std::string key = lowerCase(unitName);
  auto found = units_.find(key);
  if (found == units_.end()) {
    // Marked before reading, so that nothing the reading does can start it again.
    units_[key].problem = "is being read";
    Entry entry = read(unitName);
    found = units_.find(key);
    found->second.problem = std::move(entry.problem);
    hold(found->second, std::move(entry.declarations));
  }
  found->second.lastUse = ++requests_;
  // Named as this import spells it, whichever spelling read it first.
  problem = found->second.declarations != nullptr
                ? std::string()
                : fmt::format("unit {} {}", unitName, found->second.problem);
  return found->second.declarations.get();
}

UsedUnits::Entry UsedUnits::read(std::string_view unitName) {
  Entry entry;
  try {
    std::optional<std::vector<std::uint8_t>> bytes = source_.read(unitName);
    if (!bytes) {
      entry.problem = "not found";
      return entry;
    }
    // Read without used units of its own: its references stay names until someone asks.
    DcuParser unit(settings_);
    unit.init(std::move(*bytes));
    unit.parse();
    if (lowerCase(unit.unitName) != lowerCase(unitName)) {
      entry.problem = fmt::format("is not in its file, which holds unit {}", unit.unitName);
      return entry;
    }
    entry.declarations = std::make_unique<UnitDeclarations>(UnitDeclarations::of(unit));
  } catch (const std::runtime_error &error) {
    // A unit file error, or a file that cannot be read: the unit that uses it is converted
    // without it.
    entry.problem = fmt::format("failed to read: {}", error.what());
  }
  return entry;
}

bool UsedUnits::remember(const DcuParser &unit) {
  if (unit.unitName.empty())
    return false;
  // A unit that was looked for before and not found is known while it is converted all the
  // same, as in a run of its own.
  Entry &entry = units_[lowerCase(unit.unitName)];
  if (entry.declarations != nullptr)
    return false;
  hold(entry, std::make_unique<UnitDeclarations>(UnitDeclarations::of(unit)));
  entry.problem.clear();
  return true;
}

void UsedUnits::forget(std::string_view unitName) {
  const auto found = units_.find(lowerCase(unitName));
  if (found == units_.end())
    return;
  drop(found->second);
  units_.erase(found);
}

void UsedUnits::hold(Entry &entry, std::unique_ptr<UnitDeclarations> declarations) {
  drop(entry);
  entry.bytes = declarations != nullptr ? declarations->memoryUse() : 0;
  entry.declarations = std::move(declarations);
  heldBytes_ += entry.bytes;
}

void UsedUnits::drop(Entry &entry) {
  heldBytes_ -= entry.bytes;
  entry.bytes = 0;
  entry.declarations.reset();
}

void UsedUnits::releaseUnused() {
  if (heldBytes_ <= kHeldBytesBudget)
    return;
  std::vector<std::pair<std::uint64_t, std::string>> byAge;
  for (const auto &[key, entry] : units_)
    if (entry.declarations != nullptr)
      byAge.emplace_back(entry.lastUse, key);
  std::ranges::sort(byAge);
  // Dropped as a whole: a unit not at hand is looked for again, as one that was read.
  for (const auto &[lastUse, key] : byAge) {
    if (heldBytes_ <= kHeldBytesBudget)
      break;
    forget(key);
  }
}

UsedUnits::ImportLookup UsedUnits::findImport(std::string_view unit, std::string_view name,
                                              std::uint32_t stamp, bool isType) {
  ImportLookup lookup;
  lookup.unit = find(unit, lookup.problem);
  if (lookup.unit == nullptr)
    return lookup;
  // Overloaded routines share their name: the one with the import's hash is the one.
  bool named = false;
  std::uint32_t otherHash = 0;
  for (const DeclaredName *entry : lookup.unit->named(name)) {
    if (isType && !entry->isType)
      continue;
    if (stamp == 0 || entry->hash == stamp) {
      lookup.entry = entry;
      return lookup;
    }
    named = true;
    otherHash = entry->hash;
  }
  lookup.hashMismatch = named;
  lookup.problem = lookup.hashMismatch ? fmt::format("hash mismatch: ${:X} here, ${:X} in {}",
                                                     stamp, otherHash, unit)
                                       : fmt::format("{} not in {}", name, unit);
  return lookup;
}

ResolvedType UsedUnits::resolve(const UnitDeclarations &unit, DeclaredTypeRef ref) {
  const UnitDeclarations *current = &unit;
  for (int hop = 0; hop < kMaxImportHops; ++hop) {
    switch (ref.kind) {
    case DeclaredTypeRef::Kind::None:
      return {};
    case DeclaredTypeRef::Kind::Own:
      return {current, &current->types.at(ref.index), {}};
    case DeclaredTypeRef::Kind::Import: {
      const DeclaredImport &import = current->imports.at(ref.index);
      const ImportLookup lookup = findImport(import.unit, import.name, import.stamp, true);
      if (lookup.entry == nullptr) {
        ResolvedType unresolved;
        if (import.unit == "System" && lookup.unit == nullptr)
          unresolved.systemName = import.name;
        return unresolved;
      }
      current = lookup.unit;
      ref = lookup.entry->type;
      break;
    }
    }
  }
  return {};
}

} // namespace unitrev
