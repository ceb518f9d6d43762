#include "reader/unitdeclarations.hpp"

#include <algorithm>

#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "reader/dcuparser.hpp"
#include "reader/typecollector.hpp"

namespace unitrev {

UnitDeclarations UnitDeclarations::of(const DcuParser &unit) {
  UnitDeclarations declarations;
  declarations.unitName = unit.unitName;
  TypeCollector collector(unit, declarations);
  // What other units can import carries the interface bit, and with it the hash that their
  // imports repeat.
  unit.symbols.forEach([&](std::uint64_t, const BaseParser *symbol) {
    const auto *named = dynamic_cast<const NameFlagParser *>(symbol);
    if (named == nullptr || (named->flag1 & kInterfaceFlag) == 0 ||
        dynamic_cast<const UseParser *>(symbol) != nullptr)
      return;
    // Names and the unit data stay below 4 GiB, so the offsets fit.
    DeclaredName entry{static_cast<std::uint32_t>(declarations.nameText.size()),
                       static_cast<std::uint32_t>(named->name.size()),
                       static_cast<std::uint32_t>(named->hash),
                       false,
                       {}};
    declarations.nameText += named->name;
    if (const auto *type = dynamic_cast<const TypeDeclareParser *>(symbol)) {
      entry.isType = true;
      entry.type = collector.refOf(type->typeIndex);
    }
    declarations.names.push_back(std::move(entry));
  });
  collector.fill();
  std::ranges::stable_sort(declarations.names, {}, [&declarations](const DeclaredName &entry) {
    return declarations.nameOf(entry);
  });
  declarations.names.shrink_to_fit();
  declarations.nameText.shrink_to_fit();
  declarations.types.shrink_to_fit();
  return declarations;
}

std::optional<std::string> DeclaredType::memberNamed(std::int64_t ordinal) const {
  const auto found = std::ranges::find(ordinals, ordinal);
  if (found == ordinals.end())
    return std::nullopt;
  return members[static_cast<std::size_t>(found - ordinals.begin())];
}

std::vector<const DeclaredName *> UnitDeclarations::named(std::string_view name) const {
  std::vector<const DeclaredName *> found;
  const auto text = [this](const DeclaredName &entry) { return nameOf(entry); };
  auto entry = std::ranges::lower_bound(names, name, {}, text);
  for (; entry != names.end() && nameOf(*entry) == name; ++entry)
    found.push_back(&*entry);
  return found;
}

} // namespace unitrev
