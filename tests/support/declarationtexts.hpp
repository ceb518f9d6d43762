// The plain texts of chosen type declarations of real units, for the golden tests of the
// type kinds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace unitrev {
class BaseParser;
}

namespace unitrev::test {

struct CorpusUnit {
  const char *path; // below the corpus folder
  // The declarations to show; every one of the kind when empty.
  std::vector<std::string_view> names;
};

// True when every unit is below the corpus folder (tests skip otherwise).
bool corpusHas(const std::filesystem::path &corpus, const std::vector<CorpusUnit> &units);

// For each unit, a line "// path", then the plain text of each of its type declarations whose
// definition isKind accepts (only the named ones when the unit names some).
std::string declarationTexts(const std::filesystem::path &corpus,
                             const std::vector<CorpusUnit> &units,
                             bool (*isKind)(const BaseParser *definition));

} // namespace unitrev::test
