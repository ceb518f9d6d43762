// Where declarations stand, and that their text is Pascal, in real units: for each unit the
// lines outside the listings that hold a chosen name, as the plain text has them. The golden
// file keeps the excerpts; they are compared when the units are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/goldentext.hpp"
#include "support/unitsweep.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;

struct Excerpt {
  const char *unit; // below the folder of the real units
  const char *name; // the lines that hold it
};

const Excerpt kExcerpts[] = {
    // The generic methods, and no instance the compiler made of them for other arguments.
    {"lib/Generics.Collections.dcu", "TArray.BinarySearch"},
    // The class threadvar in its class, not at unit level under its data record's name.
    {"lib/Classes.dcu", "FCurrentThread"},
    // class constructor Create, which the unit names Create@.
    {"lib/Classes.dcu", "class constructor"},
    // Aliases of System's types of the same name keep their unit.
    {"lib/Types.dcu", "= System."},
    // None of System's built-in types (Integer = Integer;) is declared.
    {"lib/System.dcu", "  Integer = "},
    // An enumeration declared in a routine, with its members, inside that routine.
    {"xe/SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/U_Main.dcu", "TSelMode"},
    // A type and typed constants declared in a routine, placed by their source lines.
    {"xe/SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/U_Main.dcu", "TItemColors"},
};

TEST(PlacementTest, ExcerptsOfRealUnits) {
  const fs::path corpus = fs::path(UNITREV_CORPUS_DIR).parent_path();
  for (const Excerpt &excerpt : kExcerpts)
    if (!fs::exists(corpus / excerpt.unit))
      GTEST_SKIP() << "no unit " << corpus / excerpt.unit;
  std::string text;
  for (const Excerpt &excerpt : kExcerpts) {
    text += std::string("// ") + excerpt.unit + ": " + excerpt.name + '\n';
    const std::string unitText =
        test::convert(test::readFileBytes(corpus / excerpt.unit), test::testSettings(false)).text;
    std::istringstream lines(unitText);
    for (std::string line; std::getline(lines, line);)
      if (!line.starts_with("@@") && line.find(excerpt.name) != std::string::npos)
        text += line + '\n';
  }
  test::expectGoldenText(text, fs::path(UNITREV_SOURCE_DIR) / "tests/corpus/golden/placement.pas");
}

} // namespace
} // namespace unitrev
