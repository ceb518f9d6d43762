#include "reader/usedunits.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/declarations/importbaseparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/declarations/valuedecoder.hpp"
#include "parsers/types/propertydefaulttext.hpp"
#include "reader/dcuparser.hpp"
#include "reader/unitsource.hpp"
#include "support/colorunits.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::colorsUnit;
using test::paintUnit;
using test::ParsedUnit;
using test::Stamps;
using test::UnitWriter;
using Bytes = std::vector<std::uint8_t>;

// Unit files by their names, and how often each was asked for.
class MemorySource : public UnitSource {
public:
  std::optional<Bytes> read(std::string_view unitName) override {
    ++reads[lowerCase(unitName)];
    const auto found = files.find(lowerCase(unitName));
    if (found == files.end())
      return std::nullopt;
    return found->second;
  }
  void add(std::string_view unitName, Bytes bytes) {
    files[lowerCase(unitName)] = std::move(bytes);
  }

  std::map<std::string, Bytes> files;
  std::map<std::string, int> reads;
};

// The unit parsed with the used units of source; the used units live as long as it.
struct UnitWithUses {
  explicit UnitWithUses(const Bytes &bytes, MemorySource &source, bool debug = true)
      : settings(test::testSettings(debug)), used(source, settings), unit(settings) {
    unit.useUnits(&used);
    unit.init(bytes);
    unit.parse();
  }
  Settings settings;
  UsedUnits used;
  DcuParser unit;
};

const ImportBaseParser &importOf(const DcuParser &unit, std::size_t index) {
  return *unit.uses.at(0)->imports.at(index);
}

std::string constantText(const DcuParser &unit, std::size_t declaration) {
  return dynamic_cast<const ConstDeclareParser &>(*unit.declarations.at(declaration)).valueText();
}

std::string favourite(const DcuParser &unit) { return constantText(unit, 1); }

// The texts of the unit's declarations, sorted.
std::vector<std::string> sortedTexts(const DcuParser &unit) {
  std::vector<std::string> texts;
  for (const BaseParser *declaration : unit.declarations) {
    const DcuStringArray text = declaration->text();
    texts.insert(texts.end(), text.lines().begin(), text.lines().end());
  }
  std::ranges::sort(texts);
  return texts;
}

TEST(UsedUnitsTest, ImportedTypesWrittenInTheirOwnTerms) {
  MemorySource source;
  source.add("colors", colorsUnit());
  UnitWithUses paint(paintUnit(), source);
  const DcuParser &unit = paint.unit;
  EXPECT_EQ(unit.typeDefinition(4), "Green .. Blue");
  const std::uint8_t set[] = {0x05};
  EXPECT_EQ(unit.decodeValue(2, set, 0), "[Red, Blue]");
  const std::uint8_t swatch[] = {1, 0, 0, 0, 7, 0, 0, 0};
  EXPECT_EQ(unit.decodeValue(3, swatch, 0), "(Color: Green; Count: 7)");
  EXPECT_EQ(favourite(unit), "Blue");
  // A type of addresses of the other unit holds nil, not a cast of its bits.
  EXPECT_EQ(constantText(unit, 2), "nil");
  const std::uint8_t address[4] = {};
  EXPECT_EQ(unit.decodeValue(9, address, 0), "nil");
  // A subrange that starts at 0 holds no negative values, whatever the top bit of its byte.
  const std::uint8_t level[] = {200};
  EXPECT_EQ(unit.decodeValue(10, level, 0), "200");
  const std::uint8_t letter[] = {0x41, 0x00};
  EXPECT_EQ(unit.decodeValue(11, letter, 0), "'A'");
  // A lone surrogate, which no literal can hold, keeps its cast rather than failing the unit.
  const std::uint8_t surrogate[] = {0x00, 0xD8};
  EXPECT_EQ(unit.decodeValue(11, surrogate, 0), "Colors.TMark($D800)");
  // A name for a basic type of System is laid out by the language, System at hand or not.
  const std::uint8_t count[] = {7, 0, 0, 0};
  EXPECT_EQ(unit.decodeValue(12, count, 0), "7");
  // So are the types of System whose layout the language fixes, and addresses.
  std::vector<std::uint8_t> entry(20);
  entry[0] = 0x2D;
  entry[15] = 0x1B;
  EXPECT_EQ(unit.decodeValue(13, entry, 0),
            "(Id: '{0000002D-0000-0000-0000-00000000001B}'; Data: nil)");
  // A set of this unit of the other unit's members.
  const std::uint8_t ownSet[] = {0x03};
  EXPECT_EQ(unit.decodeValue(8, ownSet, 0), "[Red, Green]");
  EXPECT_EQ(PropertyDefaultText::of(unit, 1, 2), "Blue");
  EXPECT_EQ(PropertyDefaultText::of(unit, 2, 6), "[Green, Blue]");
  // The index type counts the elements, each as wide as its type in Colors.
  const std::uint8_t sets[] = {0x01, 0x00, 0x06};
  EXPECT_EQ(unit.decodeValue(7, sets, 0), "([Red], [], [Green, Blue])");
  // Elements of a type that no unit at hand lays out keep their bytes, though the index type
  // counts them.
  const std::uint8_t texts[12] = {1};
  EXPECT_EQ(unit.decodeValue(6, texts, 0),
            "({ 12 bytes laid out in Colors and Strings: $01 $00 $00 $00 $00 $00 $00 $00 $00 $00 "
            "$00 $00 })");
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(unit.importProblem(importOf(unit, i)), "");
  // The overload whose hash the import names is found, though another comes first.
  for (const ImportBaseParser *import : unit.uses.at(2)->imports)
    EXPECT_EQ(unit.importProblem(*import), "") << import->name;
  // Asked for by every lookup, read once.
  EXPECT_EQ(source.reads["colors"], 1);
}

TEST(UsedUnitsTest, WithoutTheUsedUnitTheTextStaysAsItWas) {
  struct Case {
    const char *fault;
    bool available;
    Stamps stamps;
    std::string problem;
    std::string favourite;
    // What the set import TColors, whose stamp agrees, gives for {Green}.
    std::string green;
  };
  const Case cases[] = {
      {"unit not found",
       false,
       {},
       "unit Colors not found",
       "Colors.TColor($02)",
       "Colors.TColors($02)"},
      // A unit compiled from other source than the one its user saw must not lend its layout,
      // not even for the imports whose hashes agree.
      {"hash mismatch",
       true,
       {.color = 0x9999},
       "hash mismatch: $9999 here, $1111 in Colors",
       "Colors.TColor($02)",
       "Colors.TColors($02)"},
      // A name it lacks says nothing against the others.
      {"name not in the unit",
       true,
       {.colorName = "TShade"},
       "TShade not in Colors",
       "Colors.TShade($02)",
       "[Green]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fault);
    MemorySource source;
    if (c.available)
      source.add("Colors", colorsUnit());
    UnitWithUses paint(paintUnit(c.stamps), source);
    const DcuParser &unit = paint.unit;
    EXPECT_EQ(unit.importProblem(importOf(unit, 0)), c.problem);
    EXPECT_EQ(unit.typeDefinition(4), "(Unknowns)");
    EXPECT_EQ(favourite(unit), c.favourite);
    const std::uint8_t set[] = {0x02};
    EXPECT_EQ(unit.decodeValue(2, set, 0), c.green);
  }
}

TEST(UsedUnitsTest, ProblemNamesTheUnitAsTheImportSpellsIt) {
  MemorySource source;
  UnitWithUses paint(paintUnit(), source);
  // Asked for first under another spelling, as an earlier unit of a batch may do: the text of
  // this unit must not depend on it.
  std::string problem;
  EXPECT_EQ(paint.used.find("COLORS", problem), nullptr);
  EXPECT_EQ(problem, "unit COLORS not found");
  EXPECT_EQ(paint.unit.importProblem(importOf(paint.unit, 0)), "unit Colors not found");
  EXPECT_EQ(source.reads["colors"], 1);
}

TEST(UsedUnitsTest, DebugTextNamesTheUnresolvedImports) {
  MemorySource source;
  source.add("Colors", colorsUnit());
  Settings settings = test::testSettings();
  UsedUnits used(source, settings);
  DcuParser unit(settings);
  unit.useUnits(&used);
  unit.init(paintUnit({.swatch = 0x5555, .colorName = "TShade"}));
  unit.parse();
  const std::string text = unit.toString();
  const std::size_t table = text.find("Unresolved imports(Name: Reason)\n");
  ASSERT_NE(table, std::string::npos);
  // Imports of a unit that disagrees with one hash are not used; the second uses record of the
  // unit counts with the first.
  EXPECT_NE(text.find("Colors.TShade: TShade not in Colors\n"
                      "Colors.TColors: not used, as Colors disagrees with the hash of "
                      "Colors.TSwatch\n"
                      "Colors.TSwatch: hash mismatch: $5555 here, $3333 in Colors\n"
                      "Strings: unit Strings not found\n"
                      "Colors.PSwatch: not used, as Colors disagrees with the hash of "
                      "Colors.TSwatch\n",
                      table),
            std::string::npos)
      << text.substr(table);
}

TEST(UsedUnitsTest, UnitThatFailsToReadIsNotedAndLeftOut) {
  MemorySource source;
  // Not a unit file at all, then the name of another unit in the file of this one.
  Bytes notAUnit = {1, 2, 3, 4};
  UnitWriter renamed;
  renamed.header().sourceFile("Shades.pas").endOfUnit();
  const std::pair<Bytes, std::string> cases[] = {
      {notAUnit, "unit Colors failed to read: Unknown Delphi unit version."},
      {renamed.data(), "unit Colors is not in its file, which holds unit Shades"},
  };
  for (const auto &[bytes, problem] : cases) {
    SCOPED_TRACE(problem);
    source.add("Colors", bytes);
    UnitWithUses paint(paintUnit(), source);
    EXPECT_EQ(paint.unit.importProblem(importOf(paint.unit, 0)), problem);
    EXPECT_EQ(paint.unit.typeDefinition(4), "(Unknowns)");
  }
}

// Unit Alpha declares TLevel = (Low, High) and uses Beta; Beta's record TPair has a field of
// Alpha's TLevel, and its TLoop and Alpha's TLoop name each other.
Bytes alphaUnit() {
  UnitWriter writer;
  writer.header().sourceFile("Alpha.pas");
  writer.uses('d', {"Beta"}, {{'f', "TPair", 0x20}, {'f', "TLoop", 0x21}});    // types 1, 2
  writer.enumType(0, 0, 1, 4).typeDeclaration("TLevel", 0x40, 3, false, 0x10); // symbols 4
  writer.constant({"Low", 0x40, 0, 0, 0x11}, 3, 0).constant({"High", 0x40, 0, 0, 0x12}, 3, 1);
  writer.typeDeclaration("TLoop", 0x40, 2, false, 0x13);
  return writer.endOfUnit().data();
}

Bytes betaUnit() {
  UnitWriter writer;
  writer.header().sourceFile("Beta.pas");
  writer.uses('d', {"Alpha"}, {{'f', "TLevel", 0x10}, {'f', "TLoop", 0x13}});   // types 1, 2
  writer.recordType(1).fieldMember("Level", 0, 1, 0).memberInfo(4, 3).u8(0x63); // type 3
  writer.typeDeclaration("TPair", 0x40, 3, false, 0x20);
  writer.typeDeclaration("TLoop", 0x40, 2, false, 0x21);
  return writer.endOfUnit().data();
}

TEST(UsedUnitsTest, UnitsThatUseEachOther) {
  MemorySource source;
  source.add("Alpha", alphaUnit());
  source.add("Beta", betaUnit());
  Settings settings = test::testSettings();
  UsedUnits used(source, settings);
  DcuParser alpha(settings);
  alpha.useUnits(&used);
  alpha.init(alphaUnit());
  alpha.parse();
  // As the driver does: the unit being converted is known before its text is written, so Beta
  // finds Alpha without reading it again.
  used.remember(alpha);
  const std::uint8_t pair[] = {1};
  EXPECT_EQ(alpha.decodeValue(1, pair, 0), "(Level: High)");
  EXPECT_EQ(source.reads["alpha"], 0);
  EXPECT_EQ(source.reads["beta"], 1);
  // Two names that stand for each other resolve to nothing, and end.
  EXPECT_FALSE(alpha.importedType(2));
  // Without the unit being converted remembered, Beta's reference reads it as a used unit.
  MemorySource fresh;
  fresh.add("Alpha", alphaUnit());
  fresh.add("Beta", betaUnit());
  UnitWithUses again(alphaUnit(), fresh);
  EXPECT_EQ(again.unit.decodeValue(1, pair, 0), "(Level: High)");
  EXPECT_EQ(fresh.reads["alpha"], 1);
}

TEST(UsedUnitsTest, UsedUnitsAreReadWithTheUsesRecords) {
  MemorySource source;
  source.add("Colors", colorsUnit());
  UnitWithUses paint(paintUnit(), source);
  // Before any value asks for them, while the records of the unit are still few: read later,
  // in the middle of its text, the records of both units would be in memory at once.
  EXPECT_EQ(source.reads["colors"], 1);
  EXPECT_EQ(source.reads["strings"], 1);
}

// A unit of count exported constants with names of 40 characters: about 60 bytes of
// declarations each.
Bytes manyNamesUnit(std::string_view unitName, int count) {
  UnitWriter writer;
  writer.header().sourceFile(fmt::format("{}.pas", unitName));
  writer.uses('d', {"System"}, {{'f', "Integer"}});
  for (int i = 0; i < count; ++i)
    writer.constant({fmt::format("{}{:0>34}", unitName.substr(0, 6), i), 0x40, 0, 0,
                     static_cast<std::uint32_t>(i)},
                    1, i);
  return writer.endOfUnit().file();
}

TEST(UsedUnitsTest, UnitsUsedLeastRecentlyGoBeyondTheBudgetAndAreReadAgain) {
  // Two units of about 1.8 MiB of declarations each, more than the budget together.
  constexpr int kNames = 30000;
  MemorySource source;
  source.add("Large", manyNamesUnit("Large", kNames));
  source.add("Bigger", manyNamesUnit("Bigger", kNames));
  source.add("Colors", colorsUnit());
  Settings settings = test::testSettings();
  UsedUnits used(source, settings);
  std::string problem;
  ASSERT_NE(used.find("Colors", problem), nullptr);
  // Within the budget nothing goes.
  used.releaseUnused();
  ASSERT_NE(used.find("Colors", problem), nullptr);
  EXPECT_EQ(source.reads["colors"], 1);
  ASSERT_NE(used.find("Large", problem), nullptr);
  ASSERT_NE(used.find("Bigger", problem), nullptr);
  ASSERT_NE(used.find("Large", problem), nullptr);
  used.releaseUnused();
  // Colors and Bigger were used less recently than Large: they go, Large stays.
  EXPECT_NE(used.find("Large", problem), nullptr);
  EXPECT_EQ(source.reads["large"], 1);
  const UnitDeclarations *again = used.find("Bigger", problem);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(source.reads["bigger"], 2);
  EXPECT_EQ(again->named(fmt::format("Bigger{:0>34}", kNames - 1)).size(), 1u);
  ASSERT_NE(used.find("Colors", problem), nullptr);
  EXPECT_EQ(source.reads["colors"], 2);
}

// A System of the few types that Windows below uses: 1 Integer, 2 UnicodeString, 3 WideChar,
// 4 PWideChar = ^WideChar, 5 AnsiString.
Bytes systemUnit() {
  UnitWriter writer;
  writer.header().sourceFile("System.pas");
  writer.range('D', INT32_MIN, INT32_MAX, 4).typeDeclaration("Integer", 0x40, 1);
  writer.valuesType('[', 4, {1, 0, 0, 0}).typeDeclaration("UnicodeString", 0x40, 2);
  writer.range('Q', 0, 0xFFFF, 2).typeDeclaration("WideChar", 0x40, 3);
  writer.pointerType(3).typeDeclaration("PWideChar", 0x40, 4);
  writer.valuesType('R', 4, {1, 0, 0, 0}).typeDeclaration("AnsiString", 0x40, 5);
  return writer.endOfUnit().file();
}

// Unit Windows (the name gives THandle the width that the language fixes for it). Types: 1
// System.Integer, 2 System.UnicodeString, 3 System.PWideChar, 4 TEntry = record Value: Integer;
// Name: UnicodeString; Caption: PWideChar; end, 5 string[3], 6 0 .. 1, 7 array [0 .. 1] of
// Integer, 8 a method pointer, 9 0 .. $FFFFFFFF. Declared: TEntry, TName = UnicodeString, TLabel
// = PWideChar, TCode = string[3], TPair = the array, TEvent = the method pointer, THandle = 9.
Bytes windowsUnit() {
  UnitWriter writer;
  writer.header().sourceFile("Windows.pas");
  writer.uses('d', {"System"}, {{'f', "Integer"}, {'f', "UnicodeString"}, {'f', "PWideChar"}});
  writer.recordType(12);
  writer.fieldMember("Value", 0, 1, 0).memberInfo(5, 4);
  writer.fieldMember("Name", 0, 2, 4).memberInfo(6, 4);
  writer.fieldMember("Caption", 0, 3, 8).memberInfo(7, 4).u8(0x63);
  writer.typeDeclaration("TEntry", 0x40, 4, false, 0x10);
  writer.typeDeclaration("TName", 0x40, 2, false, 0x11);
  writer.typeDeclaration("TLabel", 0x40, 3, false, 0x12);
  writer.shortString(4).typeDeclaration("TCode", 0x40, 5, false, 0x13);
  writer.range('D', 0, 1, 1).arrayType(6, 1, 0, 8).typeDeclaration("TPair", 0x40, 7, false, 0x14);
  writer.procedureType(8, 0).u8(0x63).typeDeclaration("TEvent", 0x40, 8, false, 0x15);
  writer.range('D', 0, 0xFFFFFFFF, 4).typeDeclaration("THandle", 0x40, 9, false, 0x16);
  return writer.endOfUnit().file();
}

// The typed constants of Shelf, of Windows' types: Entry (with its strings stored after it),
// Name and Caption alone (their characters after their reference), Code, Pair, Event and
// Handle. Symbols: 1 Windows, 2-8 its imports, then each constant and its stored data.
Bytes shelfUnit() {
  UnitWriter writer;
  writer.header().sourceFile("Shelf.pas");
  writer.uses('d', {"Windows"},
              {{'f', "TEntry", 0x10},
               {'f', "TName", 0x11},
               {'f', "TLabel", 0x12},
               {'f', "TCode", 0x13},
               {'f', "TPair", 0x14},
               {'f', "TEvent", 0x15},
               {'f', "THandle", 0x16}});
  UnitWriter block;
  // Entry at 0 (symbol 9, stored data 10 at 12): 7, 'ab' as a reference to the characters
  // after its header, 'cd' as a pointer to characters.
  block.u32(7).u32(12).u32(20).u16(1200).u16(2).u32(0xFFFFFFFF).u32(2);
  block.bytes({'a', 0, 'b', 0, 0, 0, 0, 0}).bytes({'c', 0, 'd', 0, 0, 0, 0, 0});
  writer.typedConstant({"Entry", 0x40}, 1, 0).additional({0, 0, 0, 0, 0, 26, 0});
  // Name at 40 (symbol 11): its reference, the header, 'xy'.
  block.u32(12).u16(1200).u16(2).u32(0xFFFFFFFF).u32(2).bytes({'x', 0, 'y', 0, 0, 0, 0, 0});
  writer.typedConstant({"Name", 0x40}, 2, 40);
  // Caption at 64 (symbol 12, its characters 13 start at 68).
  block.u32(0).bytes({'O', 0, 'K', 0, 0, 0});
  writer.typedConstant({"Caption", 0x40}, 3, 64).additional({0, 0, 0, 0, 0, 6, 0});
  // Code at 74, Pair at 78, Event at 86, Handle at 94.
  block.bytes({2, 'h', 'i', 0}).u32(3).u32(0xFFFFFFFD).u64(0).u32(0);
  writer.typedConstant({"Code", 0x40}, 4, 74).typedConstant({"Pair", 0x40}, 5, 78);
  writer.typedConstant({"Event", 0x40}, 6, 86).typedConstant({"Handle", 0x40}, 7, 94);
  writer.codeBlock(block.data())
      .fixups({{4, 4, 10}, {8, 4, 10}, {40, 4, 11}, {64, 4, 13}, {68, 0, 13}});
  return writer.endOfUnit().file();
}

TEST(UsedUnitsTest, ImportedStringsPointersArraysAndMethodPointers) {
  std::vector<std::string> expected = {
      "Entry: Windows.TEntry = (Value: 7; Name: 'ab'; Caption: 'cd');",
      "Name: Windows.TName = 'xy';",
      "Caption: Windows.TLabel = 'OK';",
      "Code: Windows.TCode = 'hi';",
      "Pair: Windows.TPair = (3, -3);",
      "Event: Windows.TEvent = nil;",
      "Handle: Windows.THandle = 0;",
  };
  std::ranges::sort(expected);
  // System at hand or not, its types are laid out as the language lays them out.
  for (const bool withSystem : {false, true}) {
    SCOPED_TRACE(withSystem);
    MemorySource source;
    source.add("Windows", windowsUnit());
    if (withSystem)
      source.add("System", systemUnit());
    UnitWithUses shelf(shelfUnit(), source, false);
    EXPECT_EQ(sortedTexts(shelf.unit), expected);
    // A default value, a packed number outside the unit's data, is nil for a method pointer;
    // no string can lie behind it.
    const std::uint8_t none[8] = {};
    const std::uint8_t one[8] = {1};
    const ValueDecoder decoder(shelf.unit);
    EXPECT_EQ(decoder.importedText(6, ByteView(none, 8)), "nil");
    EXPECT_EQ(decoder.importedText(2, ByteView(one, 8)), std::nullopt);
  }
  // Without Windows the values stay as they were: their bytes, or casts of their bits.
  MemorySource none;
  UnitWithUses shelf(shelfUnit(), none, false);
  EXPECT_EQ(sortedTexts(shelf.unit),
            (std::vector<std::string>{
                "(* Caption: Windows.TLabel = ({ 10 bytes laid out in Windows: @(symbol 13) $4F "
                "$00 $4B $00 $00 $00 }); *)",
                "(* Entry: Windows.TEntry = ({ 40 bytes laid out in Windows: $07 $00 $00 $00 "
                "@(symbol 10)+12 @(symbol 10)+20 $B0 $04 $02 $00 $FF $FF $FF $FF $02 $00 $00 $00 "
                "$61 $00 $62 $00 $00 $00 $00 $00 $63 $00 $64 $00 $00 $00 $00 $00 }); *)",
                "(* Name: Windows.TName = ({ 24 bytes laid out in Windows: @Name+12 $B0 $04 $02 "
                "$00 $FF $FF $FF $FF $02 $00 $00 $00 $78 $00 $79 $00 $00 $00 $00 $00 }); *)",
                "Code: Windows.TCode = Windows.TCode($00696802);",
                "Event: Windows.TEvent = Windows.TEvent($0000000000000000);",
                "Handle: Windows.THandle = Windows.THandle($00000000);",
                "Pair: Windows.TPair = Windows.TPair($FFFFFFFD00000003);",
            }));
}

} // namespace
} // namespace unitrev
