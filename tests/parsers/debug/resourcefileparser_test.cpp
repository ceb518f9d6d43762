#include "parsers/debug/resourcefileparser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parsers/debug/inlinesourcefileparser.hpp"
#include "parsers/debug/objectfileparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;

struct DirectiveCase {
  const char *what;
  const char *fileName;
  const char *unitFile;
  const char *directive;
};

const DirectiveCase kResourceCases[] = {
    // The form file of the unit itself is written as Delphi's own template writes it.
    {"own form", "Unit1.dfm", "Unit1.pas", "{$R *.dfm}"},
    // Windows names ignore case: the stored extension is kept.
    {"own form in capitals", "UNIT1.DFM", "Unit1.pas", "{$R *.DFM}"},
    // Only a form file becomes "*": a resource file named like the unit keeps its name.
    {"own resource file", "Unit1.res", "Unit1.pas", "{$R Unit1.res}"},
    // Another unit's form must not become "*".
    {"other form", "Other.dfm", "Unit1.pas", "{$R Other.dfm}"},
    // A name with a blank needs quotes to stay one argument.
    {"blank in the name", "my icons.res", "Unit1.pas", "{$R 'my icons.res'}"},
};

TEST(ResourceFileParserTest, DirectiveText) {
  for (const DirectiveCase &c : kResourceCases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(UnitWriter()
                        .header()
                        .resourceFile(c.fileName, 1)
                        .sourceFile(c.unitFile, 0)
                        .endOfUnit()
                        .data());
    ASSERT_EQ(unit->sourceFiles.size(), 2u);
    const auto *file = dynamic_cast<const ResourceFileParser *>(unit->sourceFiles.front());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->directiveText().lines(), Lines{c.directive});
  }
}

TEST(ObjectFileParserTest, DirectiveText) {
  ParsedUnit unit(UnitWriter()
                      .header()
                      .objectFile("obj\\zip.obj", 2)
                      .sourceFile("Z.pas", 0)
                      .endOfUnit()
                      .data());
  const auto *file = dynamic_cast<const ObjectFileParser *>(unit->sourceFiles.front());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->directiveText().lines(), Lines{"{$L obj\\zip.obj}"});
  EXPECT_EQ(file->text().lines(),
            Lines{"// 002 obj\\zip.obj last modified at: 2011-03-04T10:20:30"});
}

TEST(InlineSourceFileParserTest, TimeStampZeroIsAccepted) {
  // A source-file record with the time stamp 0 fails; this kind stores 0 by design.
  ParsedUnit unit(UnitWriter()
                      .header()
                      .inlineSourceFile("Generics.Collections.pas", 1)
                      .sourceFile("U.pas", 0)
                      .endOfUnit()
                      .data());
  const auto *file = dynamic_cast<const InlineSourceFileParser *>(unit->sourceFiles.front());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->number(), 1u);
  EXPECT_TRUE(file->directiveText().empty());
  EXPECT_EQ(file->text().lines(),
            Lines{"// 001 Generics.Collections.pas inlined or generic code, time stamp: $0"});
  ParsedUnit plain(UnitWriter().header().inlineSourceFile("G.pas", 1).endOfUnit().data(),
                   test::testSettings(false));
  EXPECT_TRUE(plain->sourceFiles.front()->text().empty());
}

// The records of a form unit, in the order the compiler writes them: the highest number
// first, the main file (number 0) last.
std::vector<std::uint8_t> linkedFilesUnit(const std::vector<UnitWriter::LineRangeRow> &rows) {
  return UnitWriter()
      .header()
      .inlineSourceFile("Generics.Collections.pas", 4)
      .objectFile("zip.obj", 3)
      .sourceFile("Defs.inc", 2)
      .resourceFile("Form1.dfm", 1)
      .sourceFile("Form1.pas", 0)
      .uses(0x65, {"Dialogs"})
      .lineRanges(rows)
      .endOfUnit()
      .data();
}

TEST(ResourceFileParserTest, LineRangesNameFilesByNumber) {
  // Guards against naming files by their place in the record order, which gives the .dfm
  // for the main file's lines.
  ParsedUnit unit(linkedFilesUnit({{1, 10, 0}, {1, 30, 2}, {2071, 10, 4}, {9, 1, 5}}));
  ASSERT_EQ(unit->sourceFiles.size(), 5u);
  EXPECT_EQ(unit->sourceFileName(0), "Form1.pas");
  EXPECT_EQ(unit->sourceFileName(1), "Form1.dfm");
  EXPECT_EQ(unit->sourceFileName(2), "Defs.inc");
  EXPECT_EQ(unit->sourceFileName(4), "Generics.Collections.pas");
  EXPECT_EQ(unit->sourceFileName(5), "Unknown");
  EXPECT_EQ(unit->unitName, "Form1");
}

TEST(ResourceFileParserTest, DirectivesFollowTheImplementationUses) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "plain");
    const Lines lines =
        test::splitLines(test::convert(linkedFilesUnit({}), test::testSettings(debug)).text);
    const auto at = std::find(lines.begin(), lines.end(), "implementation");
    ASSERT_NE(at, lines.end());
    // In the order of the numbers, as the directives stand in the source; the inline
    // source has none.
    const Lines expected{"implementation", "", "uses", "  Dialogs;", "", "{$R *.dfm}",
                         "{$L zip.obj}",   "", "end."};
    const Lines tail(at, at + static_cast<std::ptrdiff_t>(
                                  std::min<std::size_t>(expected.size(), lines.end() - at)));
    if (!debug)
      EXPECT_EQ(tail, expected);
    else // the debug uses clause lists the imports; the directives stay the same
      EXPECT_NE(std::find(lines.begin(), lines.end(), "{$R *.dfm}"), lines.end());
    // The interface holds none of them.
    EXPECT_EQ(std::find(lines.begin(), at, "{$R *.dfm}"), at);
  }
}

TEST(ResourceFileParserTest, TruncatedRecordFails) {
  // The record ends inside its time stamp, which starts at 0x1C.
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0x72).name("Unit1.dfm").u16(0).data()),
            "Unit data ends early: 4 bytes needed at $1C, 2 left.");
}

} // namespace
} // namespace unitrev
