#include "parsers/debug/sourcefileparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

const std::uint32_t kModified = test::dosDateTime(2011, 3, 4, 10, 20, 30);

struct SourceFileCase {
  const char *what;
  const char *fileName;
  std::uint64_t number;
  const char *line;
  const char *unitName;
};

const SourceFileCase kSourceFileCases[] = {
    // Number 0 is the main source file: padded to three digits, and it names the unit.
    {"main file", "Unit1.pas", 0, "// 000 Unit1.pas last modified at: 2011-03-04T10:20:30",
     "Unit1"},
    // Other numbers must not rename the unit.
    {"included file", "Unit1.inc", 12, "// 012 Unit1.inc last modified at: 2011-03-04T10:20:30",
     ""},
    // Padding is a minimum width, not a cut.
    {"four digits", "Big.inc", 1234, "// 1234 Big.inc last modified at: 2011-03-04T10:20:30", ""},
    // The unit name ends at the last point only; dotted unit names keep their points.
    {"dotted unit name", "Vcl.Forms.pas", 0,
     "// 000 Vcl.Forms.pas last modified at: 2011-03-04T10:20:30", "Vcl.Forms"},
    {"name without extension", "Unit1", 0, "// 000 Unit1 last modified at: 2011-03-04T10:20:30",
     "Unit1"},
    // A stored path is shown as it is but does not go into the unit name.
    {"name with a path", "C:\\src\\Unit1.pas", 0,
     "// 000 C:\\src\\Unit1.pas last modified at: 2011-03-04T10:20:30", "Unit1"},
};

TEST(SourceFileParserTest, LineAndUnitName) {
  for (const SourceFileCase &c : kSourceFileCases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(
        UnitWriter().header().sourceFile(c.fileName, c.number, kModified).endOfUnit().data());
    ASSERT_EQ(unit->sourceFiles.size(), 1u);
    const SourceFileParser &file = *unit->sourceFiles.front();
    EXPECT_EQ(file.name(), c.fileName);
    EXPECT_EQ(file.number(), c.number);
    EXPECT_EQ(file.text().lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(unit->unitName, c.unitName);
  }
}

TEST(SourceFileParserTest, LastMainFileNamesTheUnit) {
  ParsedUnit unit(UnitWriter()
                      .header()
                      .sourceFile("First.pas", 0)
                      .sourceFile("Second.pas", 0)
                      .sourceFile("Other.inc", 3)
                      .endOfUnit()
                      .data());
  EXPECT_EQ(unit->unitName, "Second");
  ASSERT_EQ(unit->sourceFiles.size(), 3u);
  // Files are named by their number, not by their place in the list.
  EXPECT_EQ(unit->sourceFileName(3), "Other.inc");
  EXPECT_EQ(unit->sourceFileName(2), "Unknown");
}

TEST(SourceFileParserTest, NoTextWithoutDebug) {
  ParsedUnit unit(UnitWriter().header().sourceFile("Unit1.pas").endOfUnit().data(),
                  test::testSettings(false));
  EXPECT_TRUE(unit->sourceFiles.front()->text().empty());
}

TEST(SourceFileParserTest, TruncatedRecordFails) {
  // The record ends inside its time stamp, which starts at 0x1C.
  EXPECT_EQ(test::parseError(UnitWriter().header().u8(0x70).name("Unit1.pas").u16(0).data()),
            "Unit data ends early: 4 bytes needed at $1C, 2 left.");
}

} // namespace
} // namespace unitrev
