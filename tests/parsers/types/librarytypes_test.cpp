// The type declarations of real library units that hold the library's own record kinds:
// variant parts with their labels and tag fields (nested ones too), record helpers, a packed
// class, AnsiString types with a code page and records that share their fields. Skipped
// without the library units beside the project.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/declarationtexts.hpp"
#include "support/goldentext.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;

TEST(LibraryTypesTest, DeclarationsOfLibraryUnits) {
  const fs::path library = fs::path(UNITREV_CORPUS_DIR).parent_path() / "lib";
  const std::vector<test::CorpusUnit> units = {
      {"TypInfo.dcu", {"TTypeData"}},
      {"Messages.dcu", {"TWMParentNotify", "TWMMouse"}},
      {"MMSystem.dcu", {"mmtime_tag"}},
      {"CommCtrl.dcu", {"_PROPSHEETPAGEA"}},
      {"SyncObjs.dcu", {"TCriticalSectionHelper"}},
      {"GDIPAPI.dcu", {"TPathData"}},
      {"IBSQL.dcu", {"UNICODE_FSSString", "SHIFT_JIS"}},
      {"DRIntf.dcu", {"TID", "TDatabaseID"}},
  };
  if (!test::corpusHas(library, units))
    GTEST_SKIP() << "the units are not below " << library;
  const std::string text =
      test::declarationTexts(library, units, [](const BaseParser *) { return true; });
  test::expectGoldenText(text,
                         fs::path(UNITREV_SOURCE_DIR) / "tests/parsers/types/golden/library.pas");
}

} // namespace
} // namespace unitrev
