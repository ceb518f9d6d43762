/*
 * Writes uses records with UnitWriter and checks what parsing leaves in the unit: the uses list
 * with its imports, and the symbol and type tables that both feed. Numbers follow the order of the
 * records, so one record read wrongly shifts the names of those after it, which is why several
 * tests compare names by number. The remaining cases cover the section, the byte that ends a
 * record, the debug text and data that is cut off.
 */
#include "parsers/declarations/useparser.hpp"

#include <gtest/gtest.h>

#include "parsers/declarations/dcuflagsparser.hpp"
#include "parsers/declarations/importbaseparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

TEST(UseParserTest, UnitsAndImportsAreNumberedInRecordOrder) {
  UnitWriter writer;
  writer.header()
      .dcuFlags("Flags")
      .uses(0x64, {"A"}, {{'f', "T1"}, {'g', "P1"}})
      .uses(0x65, {"B"}, {{'h', "T2"}});
  ParsedUnit unit(writer.endOfUnit().data());
  const char *const names[] = {"Flags", "A", "A.T1", "A.P1", "B", "B.T2"};
  ASSERT_EQ(unit->symbols.size(), std::size(names));
  // symbolName counts from 1 while the array counts from 0, hence i + 1.
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(unit->symbolName(i + 1), names[i]) << "symbol " << i + 1;
  // Only the two type imports take type indexes, one apart.
  ASSERT_EQ(unit->types.size(), 2u);
  // Type numbers run on across uses records: 'f' in A gives 1, 'g' gives none, and 'h' in B gives
  // 2.
  EXPECT_EQ(unit->typeName(1), "A.T1");
  EXPECT_EQ(unit->typeName(2), "B.T2");
  EXPECT_NE(dynamic_cast<ImportTypeParser *>(unit->types[0]), nullptr);
  EXPECT_NE(dynamic_cast<ImportTypeRedefineParser *>(unit->types[1]), nullptr);
  // Index 3 is symbol 4, A.P1.
  EXPECT_NE(dynamic_cast<ImportAddressParser *>(unit->symbols[3]), nullptr);
  ASSERT_EQ(unit->uses.size(), 2u);
  EXPECT_EQ(unit->uses[0]->imports.size(), 2u);
  EXPECT_EQ(unit->uses[1]->imports.at(0)->owner, unit->uses[1]);
}

TEST(UseParserTest, SectionByTagAlone) {
  UnitWriter writer;
  writer.header()
      .uses(0x64, {"Iface", 0})
      // The interface bit of an implementation uses record does not move it.
      .uses(0x65, {"Impl", 0x40, 0, 0, 0x12345678})
      // Nor does a compiler-made name hide it.
      .uses(0x64, {".Odd", 0});
  ParsedUnit unit(writer.endOfUnit().data());
  ASSERT_EQ(unit->uses.size(), 3u);
  EXPECT_EQ(unit->uses[0]->useTag, 0x64);
  // Tag 0x64 gives mask 1 and tag 0x65 gives mask 2, whatever the flags say.
  EXPECT_EQ(unit->uses[0]->sectionMask(), 1u);
  EXPECT_EQ(unit->uses[1]->sectionMask(), 2u);
  EXPECT_EQ(unit->uses[1]->hash, 0x12345678u);
  EXPECT_EQ(unit->uses[2]->sectionMask(), 1u);
}

TEST(UseParserTest, AnyOtherByteEndsTheRecord) {
  // 'e' is 0x65, itself the tag of a uses record. Here it has to be consumed as the end byte, or
  // it would open another record and Next would be misread. Likewise 0x9F marks an extension only
  // after an import, and none precedes it here.
  const std::uint8_t ends[] = {'c', 0x00, 0x9F, 'e'};
  for (const std::uint8_t end : ends) {
    SCOPED_TRACE(end);
    UnitWriter writer;
    writer.header().uses(0x64, {"Empty"}, {}, end).uses(0x64, {"Next"}, {{'f', "T"}});
    ParsedUnit unit(writer.endOfUnit().data());
    ASSERT_EQ(unit->uses.size(), 2u);
    // A unit without imports still takes its symbol index.
    EXPECT_TRUE(unit->uses[0]->imports.empty());
    EXPECT_TRUE(unit->uses[0]->text().empty());
    EXPECT_EQ(unit->symbolName(2), "Next");
    EXPECT_EQ(unit->symbolName(3), "Next.T");
  }
}

TEST(UseParserTest, TextListsTheQualifiedImports) {
  UnitWriter writer;
  writer.header().uses(0x64, {"Classes"}, {{'f', "TStrings"}, {'g', "@Helper"}, {'h', "TList"}});
  ParsedUnit unit(writer.endOfUnit().data());
  const DcuStringArray text = unit->uses.at(0)->text();
  EXPECT_EQ(text.contentType(), ContentType::None);
  EXPECT_EQ(text.toString(", "), "Classes.TStrings, Classes.@Helper, Classes.TList");
}

TEST(UseParserTest, CutRecordFails) {
  UnitWriter writer;
  // The import is written but no end byte follows, so the reader must fail instead of taking the
  // end of the data for the end of the list.
  writer.header().u8(0x64).nameFlags("Cut", 0).importItem({'f', "T"});
  EXPECT_NE(test::parseError(writer.data()).find("Unit data ends early"), std::string::npos);
}

TEST(UseParserTest, NamedTypeImportsReadTheirValueAndTakeASymbolAndATypeNumber) {
  UnitWriter writer;
  writer.header().u8(0x64).nameFlags("Lib", 0).importItem({'f', "T1"});
  // The packed value stands between the name and the stamp; a reader without it would take
  // the stamp one byte off and lose the frame.
  writer.namedTypeImport("string", 0x10, 0xCB0CBC2C).importItem({'g', "P"}).u8(0x63);
  writer.uses(0x64, {"Next"});
  ParsedUnit unit(writer.endOfUnit().data());
  const char *const names[] = {"Lib", "Lib.T1", "Lib.string", "Lib.P", "Next"};
  ASSERT_EQ(unit->symbols.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(unit->symbolName(i + 1), names[i]) << "symbol " << i + 1;
  // T1 and string take type numbers 1 and 2, while P takes only a symbol number.
  ASSERT_EQ(unit->types.size(), 2u);
  const auto *named = dynamic_cast<const ImportNamedTypeParser *>(unit->types[1]);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->value, 0x10u);
  EXPECT_EQ(named->stamp, 0xCB0CBC2Cu);
  EXPECT_EQ(unit->typeName(2), "Lib.string");
  // The debug clause shows the value it does not understand.
  EXPECT_EQ(unit->uses.at(0)->text().toString(", "), "Lib.T1, Lib.string [n $10], Lib.P");
}

} // namespace
} // namespace unitrev
