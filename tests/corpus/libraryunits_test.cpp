// Whole texts of a few small units of the Delphi XE library, of different kinds: a unit of
// generics (Generics.Defaults), a COM unit with an interface and a CoClass GUID (SMINTF), a
// unit of resourcestrings (ComConst). The golden files hold the program's own plain text of
// them, without the header comment; they are compared when the library units are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/conversion.hpp"
#include "support/goldentext.hpp"
#include "support/unitsweep.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;

const fs::path kLibrary = fs::path(UNITREV_CORPUS_DIR).parent_path() / "lib";

// The text after the header comment, whose program version would make every release a diff.
std::string withoutHeaderComment(const std::string &text) {
  const std::size_t end = text.find("=}\n");
  return end == std::string::npos ? text : text.substr(end + 3);
}

class LibraryUnitTest : public testing::TestWithParam<const char *> {};

TEST_P(LibraryUnitTest, PlainTextAsKept) {
  const fs::path unit = kLibrary / (std::string(GetParam()) + ".dcu");
  if (!fs::exists(unit))
    GTEST_SKIP() << "no library unit " << unit;
  const std::string text = test::convert(test::readFileBytes(unit), test::testSettings(false)).text;
  test::expectGoldenText(withoutHeaderComment(text), fs::path(UNITREV_SOURCE_DIR) /
                                                         "tests/corpus/golden" /
                                                         (std::string(GetParam()) + ".pas"));
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryUnitTest,
                         testing::Values("Generics.Defaults", "SMINTF", "ComConst"),
                         [](const testing::TestParamInfo<const char *> &info) {
                           std::string name = info.param;
                           for (char &c : name)
                             if (c == '.')
                               c = '_';
                           return name;
                         });

} // namespace
} // namespace unitrev
