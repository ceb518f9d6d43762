#include "parsers/declarations/dcuflagsparser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

TEST(DcuFlagsParserTest, KeepsSixValuesAndTakesASymbolIndex) {
  UnitWriter writer;
  writer.header().dcuFlags("Unit1", {1, 200, 3, 0x12345, 5, 6}).uses(0x64, {"System"});
  ParsedUnit unit(writer.endOfUnit().data());
  ASSERT_NE(unit->dcuFlags, nullptr);
  EXPECT_EQ(unit->dcuFlags->values, (std::array<std::uint64_t, 6>{1, 200, 3, 0x12345, 5, 6}));
  EXPECT_EQ(unit->symbolName(1), "Unit1");
  EXPECT_EQ(unit->symbolName(2), "System");
  EXPECT_TRUE(unit->declarations.empty());
}

TEST(DcuFlagsParserTest, ALaterRecordReplacesTheFirst) {
  UnitWriter writer;
  writer.header().dcuFlags("First").dcuFlags("Second");
  ParsedUnit unit(writer.endOfUnit().data());
  EXPECT_EQ(unit->dcuFlags->name, "Second");
  // Both keep their symbol index.
  EXPECT_EQ(unit->symbolName(1), "First");
}

// The unit line takes the unit's name from the flags record, as the source declares it; the
// main source file's name may differ in case (7 real units: unit LnsQueue in LNSQueue.pas).
TEST(DcuFlagsParserTest, NamesTheUnit) {
  struct Case {
    const char *what;
    const char *flagsName; // nullptr: no flags record
    const char *fileName;
    const char *unitLine;
  } cases[] = {
      // The file name's case was written before: "unit LNSQueue;".
      {"differs in case", "LnsQueue", "LNSQueue.pas", "unit LnsQueue;"},
      // A flags record without a name must not blank the unit line.
      {"flags record without name", "", "LNSQueue.pas", "unit LNSQueue;"},
      // Without a flags record the main source file names the unit.
      {"no flags record", nullptr, "LNSQueue.pas", "unit LNSQueue;"},
      // A dotted unit's flags record holds its first segment only; "unit Generics;" lost the
      // rest, and the initialization routine, named in full, took a symbol number.
      {"first segment of a dotted name", "Generics", "Generics.Collections.pas",
       "unit Generics.Collections;"},
      // A prefix that is no whole segment is another name.
      {"prefix within a segment", "Unit", "Unit1.pas", "unit Unit;"},
  };
  for (const Case &item : cases) {
    SCOPED_TRACE(item.what);
    for (const bool debug : {true, false}) {
      UnitWriter writer;
      writer.header();
      if (item.flagsName != nullptr)
        writer.dcuFlags(item.flagsName);
      writer.sourceFile(item.fileName).endOfUnit();
      const std::vector<std::string> lines =
          test::splitLines(test::convert(writer.data(), test::testSettings(debug)).text);
      EXPECT_NE(std::find(lines.begin(), lines.end(), item.unitLine), lines.end());
    }
  }
}

} // namespace
} // namespace unitrev
