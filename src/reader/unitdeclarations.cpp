/*
 * Reduces a parsed unit to its exported names and the types they reach, and answers look-ups by
 * name or ordinal. Names are gathered in one pass over the symbols, their types are filled in
 * afterwards, and the names are sorted last. The look-up by name searches by halves and relies on
 * that sort.
 */
#include "reader/unitdeclarations.hpp"

#include <algorithm>

#include "parsers/declarations/nameparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "reader/dcuparser.hpp"
#include "reader/typecollector.hpp"

namespace unitrev {

UnitDeclarations UnitDeclarations::of(const DcuParser &unit) {
  UnitDeclarations declarations;
  declarations.unitName = unit.unitName;
  TypeCollector collector(unit, declarations);
  unit.symbols.forEach([&](std::uint64_t, const BaseParser *symbol) {
    const NameParser *named = symbol->asName();
    // A symbol that has no name and a name that has no exported hash both end up empty here and
    // are skipped.
    const std::optional<std::uint32_t> hash = named ? named->exportedHash() : std::nullopt;
    if (!hash)
      return;
    const std::string_view name = named->name;
    // Names and the unit data stay below 4 GiB, so the offsets fit.
    DeclaredName entry{static_cast<std::uint32_t>(declarations.nameText.size()),
                       static_cast<std::uint32_t>(name.size()),
                       *hash,
                       false,
                       {}};
    // Appended only after the entry took its offset: with "Foo" stored first, "TBar" gets offset 3
    // and length 4.
    declarations.nameText += name;
    if (const TypeDeclareParser *type = symbol->asTypeDeclaration()) {
      entry.isType = true;
      entry.type = collector.refOf(type->typeIndex);
    }
    declarations.names.push_back(std::move(entry));
  });
  collector.fill();
  // Stable, so overloads sharing a name keep their record order.
  std::ranges::stable_sort(declarations.names, {}, [&declarations](const DeclaredName &entry) {
    return declarations.nameOf(entry);
  });
  // memoryUse counts capacity, so spare room would weigh on the budget.
  declarations.names.shrink_to_fit();
  declarations.nameText.shrink_to_fit();
  declarations.types.shrink_to_fit();
  return declarations;
}

namespace {

// The heap bytes of a string: none for one short enough to lie inside the object.
std::size_t heapBytes(const std::string &text) {
  return text.capacity() >= sizeof(std::string) ? text.capacity() + 1 : 0;
}

template <class Item> std::size_t heapBytes(const std::vector<Item> &items) {
  return items.capacity() * sizeof(Item);
}

} // namespace

std::size_t UnitDeclarations::memoryUse() const {
  std::size_t bytes = sizeof *this + heapBytes(unitName) + heapBytes(nameText) + heapBytes(names) +
                      heapBytes(types) + heapBytes(imports);
  // The string objects lie in the vector storage counted above; only their outside characters are
  // added.
  for (const DeclaredImport &import : imports)
    bytes += heapBytes(import.unit) + heapBytes(import.name);
  for (const DeclaredType &type : types) {
    bytes += heapBytes(type.name) + heapBytes(type.languageType) + heapBytes(type.members) +
             heapBytes(type.ordinals) + heapBytes(type.fields) + heapBytes(type.methods);
    for (const std::string &member : type.members)
      bytes += heapBytes(member);
    for (const DeclaredField &field : type.fields)
      bytes += heapBytes(field.name);
    for (const DeclaredMethod &method : type.methods)
      bytes += heapBytes(method.name);
  }
  return bytes;
}

std::optional<std::string> DeclaredType::memberNamed(std::int64_t ordinal) const {
  const auto found = std::ranges::find(ordinals, ordinal);
  if (found == ordinals.end())
    return std::nullopt;
  // Members and ordinals run in parallel: with ordinals 0 and 5, looking for 5 gives members[1].
  return members[static_cast<std::size_t>(found - ordinals.begin())];
}

std::vector<const DeclaredName *> UnitDeclarations::named(std::string_view name) const {
  std::vector<const DeclaredName *> found;
  const auto text = [this](const DeclaredName &entry) { return nameOf(entry); };
  // The first entry not below the name; equal ones follow it directly. The pointers returned hold
  // only while names is unchanged.
  auto entry = std::ranges::lower_bound(names, name, {}, text);
  for (; entry != names.end() && nameOf(*entry) == name; ++entry)
    found.push_back(&*entry);
  return found;
}

} // namespace unitrev
