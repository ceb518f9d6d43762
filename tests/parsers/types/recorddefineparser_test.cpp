#include "parsers/types/recorddefineparser.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/declarationtexts.hpp"
#include "support/goldentext.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test::ParsedUnit;
using test::UnitWriter;

// Type 1 Double, type 2 the record; symbols 1 the unit, 2 System, 3 Double, 4 and 5 the
// fields X and Y (flag2 their visibility), then the declaration when named.
std::vector<std::uint8_t> recordUnit(std::uint8_t alignment, std::uint8_t layoutFlags,
                                     std::uint64_t visibilityY, const char *declaredName) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}});
  writer.recordTypeWith(16, alignment, layoutFlags);
  writer.fieldMember("X", 1, 1, 0).memberInfo(4, 2);
  writer.fieldMember("Y", visibilityY, 1, 8).memberInfo(5, 2).u8(0x63);
  if (declaredName != nullptr)
    writer.typeDeclaration(declaredName, 0x40, 2);
  return writer.endOfUnit().data();
}

TEST(RecordDefineParserTest, OpeningForms) {
  struct OpeningCase {
    const char *fault;
    std::uint8_t alignment;
    std::uint8_t layoutFlags;
    const char *opening;
  };
  const OpeningCase cases[] = {
      {"aligned record", 3, 0x83, "TPoint2 = record"},
      // 0xA0 (165 records in the units, all at alignment 0) is `packed`.
      {"packed record", 0, 0xA0, "TPoint2 = packed record"},
      // Alignment 0 alone is a record of byte-sized fields, not a packed one.
      {"byte fields", 0, 0x83, "TPoint2 = record"},
      // The one record with flags 0: nothing says packed.
      {"no layout flags", 0, 0, "TPoint2 = record"},
  };
  for (const OpeningCase &c : cases) {
    SCOPED_TRACE(c.fault);
    ParsedUnit unit(recordUnit(c.alignment, c.layoutFlags, 1, "TPoint2"),
                    test::testSettings(false));
    EXPECT_EQ(unit->declarations.at(0)->text().lines(),
              (Lines{c.opening, "  X: Double;", "  Y: Double;", "end;"}));
  }
}

// Record members are public unless a keyword says otherwise, so public fields need none; a
// member of another visibility gets its keyword, and public its own after it.
TEST(RecordDefineParserTest, VisibilityKeywords) {
  ParsedUnit unit(recordUnit(3, 0x83, 0, "TPoint2"), test::testSettings(false));
  EXPECT_EQ(unit->declarations.at(0)->text().lines(),
            (Lines{"TPoint2 = record", "  X: Double;", "private", "  Y: Double;", "end;"}));
}

// Field names as Pascal spells them: a reserved word takes "&" (the Windows headers' Type:
// UINT); a field the compiler made without a name or with a "$" is no part of the source.
TEST(RecordDefineParserTest, FieldNamesAreIdentifiers) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}}).recordTypeWith(24, 3, 0x83);
  writer.fieldMember("Type", 1, 1, 0).memberInfo(4, 2);
  writer.fieldMember("", 1, 1, 8).memberInfo(5, 2);
  writer.fieldMember("$frame", 1, 1, 16).memberInfo(6, 2).u8(0x63);
  writer.typeDeclaration("TR", 0x40, 2);
  ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
  EXPECT_EQ(unit->declarations.at(0)->text().lines(),
            (Lines{"TR = record", "  &Type: Double;", "end;"}));
}

struct FieldRow {
  const char *name;
  std::uint64_t flag2; // visibility
  std::int64_t offset;
};

// Type 1 Double, type 2 the record (TVariant when declared) with these Double fields and, when
// asked, a method after them; symbols from 4 the members.
std::vector<std::uint8_t> variantUnit(const std::vector<FieldRow> &fields, bool methodAfter,
                                      bool declared) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}}).recordTypeWith(16, 3, 0x83);
  std::uint64_t symbol = 4;
  for (const FieldRow &field : fields)
    writer.fieldMember(field.name, field.flag2, 1, field.offset).memberInfo(symbol++, 2);
  if (methodAfter)
    writer.methodMember(0x2E, "Clear", 0, -12, 0, 0).memberInfo(symbol++, 2);
  writer.u8(0x63);
  if (declared)
    writer.typeDeclaration("TVariant", 0x40, 2);
  return writer.endOfUnit().data();
}

// Fields whose offsets go back stand in the cases of a variant part: written as its cases
// where they give the layout for certain, else left out from the first overlap on, so that
// plain mode never states a layout the unit does not have.
TEST(RecordDefineParserTest, VariantParts) {
  struct VariantCase {
    const char *fault;
    std::vector<FieldRow> fields;
    bool methodAfter;
    Lines lines;
  };
  const VariantCase cases[] = {
      // Overlapping fields in a row would state twice the record's size.
      {"two cases",
       {{"X", 1, 0}, {"Y", 1, 8}, {"Longitude", 1, 0}, {"Latitude", 1, 8}},
       false,
       {"TVariant = record", "  case Integer of", "    0: (X: Double; Y: Double);",
        "    1: (Longitude: Double; Latitude: Double);", "end;"}},
      // The variant part starts at the field at V, not at the first field of the record.
      {"fields before the variant part",
       {{"Kind", 1, 0}, {"X", 1, 8}, {"Y", 1, 8}},
       false,
       {"TVariant = record", "  Kind: Double;", "  case Integer of", "    0: (X: Double);",
        "    1: (Y: Double);", "end;"}},
      // The variant part stands in the visibility of its fields, not of the field before it.
      {"variant part after a private field",
       {{"Kind", 0, 0}, {"X", 1, 8}, {"Y", 1, 8}},
       false,
       {"TVariant = record", "private", "  Kind: Double;", "public", "  case Integer of",
        "    0: (X: Double);", "    1: (Y: Double);", "end;"}},
      // A nested variant part (W back to Z's offset inside the second case) has no certain
      // cases: only the fields before the first overlap.
      {"nested variant part",
       {{"X", 1, 0}, {"Y", 1, 0}, {"Z", 1, 8}, {"W", 1, 8}},
       false,
       {"TVariant = record", "  X: Double;", "end;"}},
      // A field below V (D at 0 after the variant part at 8) is no case of it.
      {"field below the variant part",
       {{"A", 1, 0}, {"B", 1, 8}, {"C", 1, 8}, {"D", 1, 0}},
       false,
       {"TVariant = record", "  A: Double;", "  B: Double;", "end;"}},
      // V inside a field before it: no field starts the first case.
      {"variant offset inside a field",
       {{"X", 1, 0}, {"Y", 1, 8}, {"Z", 1, 4}},
       false,
       {"TVariant = record", "  X: Double;", "  Y: Double;", "end;"}},
      // Nothing may follow a variant part.
      {"method after the variant part",
       {{"X", 1, 0}, {"Y", 1, 0}},
       true,
       {"TVariant = record", "  X: Double;", "end;"}},
      // A case of fields of two visibilities cannot stand under one keyword.
      {"two visibilities in the variant part",
       {{"X", 1, 0}, {"Y", 0, 0}},
       false,
       {"TVariant = record", "  X: Double;", "end;"}},
  };
  for (const VariantCase &c : cases) {
    SCOPED_TRACE(c.fault);
    ParsedUnit unit(variantUnit(c.fields, c.methodAfter, true), test::testSettings(false));
    EXPECT_EQ(unit->declarations.at(0)->text().lines(), c.lines);
  }
}

// ---- variant parts from the layout nodes after the record ----

struct NodeField {
  const char *name;
  std::uint64_t typeIndex; // 1 Double, 2 Boolean
  std::int64_t offset;
};

// One layout node, and how many 0xA2 bytes close it (and the nodes around it) after it.
struct NodeRow {
  UnitWriter::LayoutCase node;
  int closes = 1;
};

// Types 1 Double, 2 Boolean, 3 the record (TVariant when declared): a method first when
// asked, then these fields, then the layout nodes and the list's end; symbols from 5.
std::vector<std::uint8_t> nodeUnit(bool methodFirst, const std::vector<NodeField> &fields,
                                   const std::vector<NodeRow> &nodes, bool declared = true) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}, {'f', "Boolean"}});
  writer.recordTypeWith(32, 3, 0x83);
  std::uint64_t symbol = 5;
  if (methodFirst)
    writer.methodMember(0x2E, "Clear", 0, -12, 0, 0).memberInfo(symbol++, 3);
  for (const NodeField &field : fields)
    writer.fieldMember(field.name, 1, field.typeIndex, field.offset).memberInfo(symbol++, 3);
  writer.u8(0x63);
  for (const NodeRow &row : nodes) {
    writer.layoutNode(row.node);
    for (int i = 0; i < row.closes; ++i)
      writer.u8(0xA2);
  }
  writer.u8(0xA2);
  if (declared)
    writer.typeDeclaration("TVariant", 0x40, 3);
  return writer.endOfUnit().data();
}

// The nodes name each case's labels and fields and the tag field; members are numbered from
// 1 in them, but 0 for the first. Without them the offsets alone cannot show empty cases,
// tag fields, labels or nested parts (synsock.dcu lost a whole nested part, TypInfo's
// TTypeData all of its cases).
TEST(RecordDefineParserTest, VariantPartsFromLayoutNodes) {
  struct NodesCase {
    const char *fault;
    bool methodFirst;
    std::vector<NodeField> fields;
    std::vector<NodeRow> nodes;
    Lines lines;
  };
  const NodesCase cases[] = {
      // An empty case and a case of several labels, as TTypeData has them.
      {"labels and an empty case",
       false,
       {{"X", 1, 0}, {"Y", 1, 0}},
       {{{0, 0, 0, 0, {0}}}, {{8, 0, 0, 1, {11, 18, 12}}}, {{8, 0, 2, 1, {5}}}},
       {"TVariant = record", "  case Integer of", "    0: ();", "    11, 18, 12: (X: Double);",
        "    5: (Y: Double);", "end;"}},
      // The tag field stands in the case line, its labels as values of its type.
      {"tag field",
       false,
       {{"Flag", 2, 0}, {"A", 1, 8}, {"B", 1, 8}},
       {{{16, 2, 2, 1, {0}}}, {{16, 2, 3, 1, {1}}}},
       {"TVariant = record", "  case Flag: Boolean of", "    False: (A: Double);",
        "    True: (B: Double);", "end;"}},
      // A case holding a nested part with a tag field of its own, which its case does not
      // count among its fields (synsock.dcu's TVarSin).
      {"nested part with a tag field",
       false,
       {{"First", 1, 0}, {"Kind", 2, 0}, {"A", 1, 8}, {"B", 1, 8}},
       {{{8, 0, 0, 1, {0}}},
        {{16, 0, 2, 0, {1}}, 0},
        {{16, 3, 3, 1, {0}}},
        {{16, 3, 4, 1, {1}}, 2}},
       {"TVariant = record", "  case Integer of", "    0: (First: Double);", "    1: (",
        "      case Kind: Boolean of", "        False: (A: Double);", "        True: (B: Double));",
        "end;"}},
      // The numbers count every member: a method before the fields moves them by one
      // (AreaEditor_Types.dcu's TFloatPoint).
      {"method before the fields",
       true,
       {{"X", 1, 0}, {"Y", 1, 0}},
       {{{8, 0, 2, 1, {0}}}, {{8, 0, 3, 1, {1}}}},
       {"TVariant = record", "  case Integer of", "    0: (X: Double);", "    1: (Y: Double);",
        "end;"}},
      // Nodes that name other members than the record has are not taken: the offsets decide,
      // and the labels they give are not the unit's.
      {"nodes that do not fit",
       false,
       {{"X", 1, 0}, {"Y", 1, 0}},
       {{{8, 0, 0, 1, {7}}}, {{8, 0, 5, 1, {9}}}},
       {"TVariant = record", "  case Integer of", "    0: (X: Double);", "    1: (Y: Double);",
        "end;"}},
  };
  for (const NodesCase &c : cases) {
    SCOPED_TRACE(c.fault);
    ParsedUnit unit(nodeUnit(c.methodFirst, c.fields, c.nodes), test::testSettings(false));
    EXPECT_EQ(unit->declarations.at(0)->text().lines(), c.lines);
  }
}

// A record written inside a declaration writes its nested parts on the same line, without a
// semicolon before a closing parenthesis.
TEST(RecordDefineParserTest, AnonymousRecordWithNestedVariantPart) {
  ParsedUnit unit(nodeUnit(false, {{"First", 1, 0}, {"Kind", 2, 0}, {"A", 1, 8}, {"B", 1, 8}},
                           {{{8, 0, 0, 1, {0}}},
                            {{16, 0, 2, 0, {1}}, 0},
                            {{16, 3, 3, 1, {0}}},
                            {{16, 3, 4, 1, {1}}, 2}},
                           false),
                  test::testSettings(false));
  EXPECT_EQ(unit->typeName(3), "record case Integer of 0: (First: Double); 1: (case Kind: "
                               "Boolean of False: (A: Double); True: (B: Double)); end");
}

// A record written inside a declaration writes its variant part on the same line.
TEST(RecordDefineParserTest, AnonymousRecordWithVariantPart) {
  ParsedUnit unit(variantUnit({{"Kind", 1, 0}, {"X", 1, 8}, {"Y", 1, 8}}, false, false),
                  test::testSettings(false));
  EXPECT_EQ(unit->typeName(2),
            "record Kind: Double; case Integer of 0: (X: Double); 1: (Y: Double); end");
}

// Debug mode marks where each case begins, by the raw offsets.
TEST(RecordDefineParserTest, VariantPartsShowInDebugMode) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}}).recordTypeWith(16, 3, 0x83);
  writer.fieldMember("Kind", 1, 1, 0).memberInfo(4, 2).fieldMember("X", 1, 1, 8).memberInfo(5, 2);
  writer.fieldMember("Y", 1, 1, 8).memberInfo(6, 2).u8(0x63);
  writer.typeDeclaration("TVariant", 0x40, 2).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(true));
  const Lines lines = unit->declarations.at(0)->text().lines();
  // Same offset as the field before: a second case, not a field after it.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "//   variant part: Y at offset 8 overlaps the fields before it"),
            1);
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string &line) { return line.find("variant") != line.npos; }),
      1);
}

// A record type that no declaration names is written inside the declaration that uses it.
TEST(RecordDefineParserTest, AnonymousRecordOnOneLine) {
  ParsedUnit unit(recordUnit(0, 0xA0, 1, nullptr), test::testSettings(false));
  EXPECT_EQ(unit->typeName(2), "packed record X: Double; Y: Double; end");
}

// Before the finishing pass names the types (a typed constant asks for texts while the unit
// is read), a record with a pointer to itself must not be written inside itself without end.
TEST(RecordDefineParserTest, RecordReachingItselfThroughAPointer) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}});
  writer.recordTypeWith(4, 2, 0x83).fieldMember("Next", 1, 3, 0).memberInfo(4, 2).u8(0x63);
  writer.pointerType(2);
  ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
  EXPECT_EQ(unit->typeName(2), "record Next: ^record; end");
}

// Records of records each holding two of the one before double their text at every level,
// which no source gives; past a limit the unit is refused instead of being written without
// end.
TEST(RecordDefineParserTest, AnonymousRecordsOfRecordsHaveALimit) {
  constexpr std::uint64_t kLevels = 20;
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}});
  // Record k (type k + 1) holds two fields of type k: Double for the first.
  for (std::uint64_t level = 1; level <= kLevels; ++level) {
    const std::uint64_t symbol = 2 * level + 2;
    writer.recordTypeWith(8 << level, 3, 0x83);
    writer.fieldMember("A", 1, level, 0).memberInfo(symbol, level + 1);
    writer.fieldMember("B", 1, level, 4 << level).memberInfo(symbol + 1, level + 1).u8(0x63);
  }
  ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
  EXPECT_EQ(unit->typeName(2), "record A: Double; B: Double; end");
  try {
    (void)unit->typeName(kLevels + 1);
    FAIL() << "no limit";
  } catch (const DcuException &error) {
    EXPECT_NE(std::string(error.what()).find("too large to be written inside a declaration"),
              std::string::npos);
  }
}

// The same records, each declared, and a typed constant of a pointer to the last: its size
// is found when the code block is placed, which asks for the texts of its type. Asked before
// the declarations named the records (InSSLOpenSSLHeaders.dcu), every record was written in
// full and the unit refused as too large.
TEST(RecordDefineParserTest, DeclaredRecordsAreNamedBeforeTheCodeBlockAsksForTexts) {
  constexpr std::uint64_t kLevels = 20;
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}});
  // Record k is type k + 1, its fields symbols 3k + 1 and 3k + 2, its declaration 3k + 3.
  std::vector<std::string> names;
  for (std::uint64_t level = 1; level <= kLevels; ++level) {
    const std::uint64_t symbol = 3 * level + 1;
    writer.recordTypeWith(8 << level, 3, 0x83);
    writer.fieldMember("A", 1, level, 0).memberInfo(symbol, level + 1);
    writer.fieldMember("B", 1, level, 4 << level).memberInfo(symbol + 1, level + 1).u8(0x63);
    names.push_back(fmt::format("T{}", level));
    writer.typeDeclaration(names.back(), 0x40, level + 1);
  }
  writer.pointerType(kLevels + 1); // type kLevels + 2
  writer.typedConstant({"P", 0x40}, kLevels + 2, 0).codeBlock({0, 0, 0, 0});
  ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
  EXPECT_EQ(unit->typeName(kLevels + 2), "^T20");
  EXPECT_EQ(unit->typeName(3), "T2");
}

// ---- real units (skipped without the corpus) ----

const fs::path kCorpus = UNITREV_CORPUS_DIR;

// Small units with records: byte fields and functions returning records; packed records of
// a network library; packed records after a class; records with methods and fields of
// records of the same unit; a packed record and the alias declared after it.
TEST(RecordDefineParserTest, RecordsOfRealUnits) {
  const std::vector<test::CorpusUnit> units = {
      {"SimaWB__IpMacScan/Release/Win32/IPUtils.dcu", {}},
      {"SimaWB__IpMacScan/Release/Win32/pingsend.dcu", {}},
      {"akondorsky__CBXWh_FireDAC/Debug/Win32/awPatchTMaskEdit.dcu", {}},
      {"SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/IntervalEx.dcu", {}},
      {"Nootekhnika__nooLite_ONE/Debug/Win32/AdvGDIP.dcu",
       {"GdiplusStartupInput", "TGdiplusStartupInput"}},
  };
  if (!test::corpusHas(kCorpus, units))
    GTEST_SKIP() << "the units are not below " << kCorpus;
  const std::string text = test::declarationTexts(kCorpus, units, [](const BaseParser *type) {
    return dynamic_cast<const RecordDefineParser *>(type) != nullptr;
  });
  test::expectGoldenText(text,
                         fs::path(UNITREV_SOURCE_DIR) / "tests/parsers/types/golden/records.pas");
}

} // namespace
} // namespace unitrev
