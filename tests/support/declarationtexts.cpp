/*
 * Renders chosen type declarations of corpus units as one text, parsing each unit and walking its
 * declarations in the unit's order. The existence check is a separate call; the rendering itself
 * does not make it.
 */
#include "support/declarationtexts.hpp"

#include <algorithm>

#include "parsers/types/typedeclareparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitsweep.hpp"

namespace unitrev::test {

bool corpusHas(const std::filesystem::path &corpus, const std::vector<CorpusUnit> &units) {
  return std::all_of(units.begin(), units.end(), [&](const CorpusUnit &unit) {
    return std::filesystem::exists(corpus / unit.path);
  });
}

std::string declarationTexts(const std::filesystem::path &corpus,
                             const std::vector<CorpusUnit> &units,
                             bool (*isKind)(const BaseParser *definition)) {
  std::string text;
  for (const CorpusUnit &real : units) {
    ParsedUnit unit(readFileBytes(corpus / real.path), testSettings(false));
    text += std::string("// ") + real.path + '\n';
    for (const BaseParser *declaration : unit->declarations) {
      const auto *type = dynamic_cast<const TypeDeclareParser *>(declaration);
      if (type == nullptr || !isKind(unit->typeAt(type->typeIndex)))
        continue;
      // The names only filter: they don't set the order, and a name that matches no declaration
      // adds nothing and reports nothing here.
      if (real.names.empty() ||
          std::find(real.names.begin(), real.names.end(), type->name) != real.names.end())
        text += type->text().toString() + '\n';
    }
  }
  return text;
}

} // namespace unitrev::test
