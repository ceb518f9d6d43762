#include "parsers/code/functiondefineparser.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/declarations/variabledeclareparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;

// Types of every unit below: the imports Integer and string, then the void type.
constexpr std::uint64_t kInteger = 1;
constexpr std::uint64_t kString = 2;
constexpr std::uint64_t kVoid = 3;
// Symbols 1 to 3 are System, Integer and string; the first routine is symbol 4.
constexpr std::uint64_t kFirstRoutineSymbol = 4;

UnitWriter unitStart() {
  UnitWriter writer;
  writer.header()
      .sourceFile("Unit1.pas")
      .uses(0x64, {"System"}, {{'f', "Integer"}, {'f', "string"}})
      .voidType();
  return writer;
}

const FunctionDefineParser &routineNamed(DcuParser &unit, std::string_view name) {
  for (const BaseParser *declaration : unit.declarations)
    if (const auto *routine = dynamic_cast<const FunctionDefineParser *>(declaration))
      if (routine->name == name)
        return *routine;
  throw std::runtime_error("no such routine");
}

struct Param {
  std::string_view name;
  std::uint64_t type;
};

struct HeadingCase {
  const char *what;
  UnitWriter::Routine values;
  std::vector<Param> params;
  std::string heading;
};

const HeadingCase kHeadingCases[] = {
    // Nothing after the six values but the end byte.
    {"bare procedure", {.resultType = kVoid}, {}, "procedure Init;"},
    // Each convention byte gives its directive behind the heading's semicolon.
    {"cdecl", {.resultType = kVoid, .convention = 0x81}, {}, "procedure Init; cdecl;"},
    {"pascal", {.resultType = kVoid, .convention = 0x82}, {}, "procedure Init; pascal;"},
    {"stdcall", {.resultType = kVoid, .convention = 0x83}, {}, "procedure Init; stdcall;"},
    {"safecall", {.resultType = kVoid, .convention = 0x84}, {}, "procedure Init; safecall;"},
    // Parameters are joined with "; ", a single one has no separator.
    {"two parameters",
     {.resultType = kVoid},
     {{"A", kInteger}, {"B", kString}},
     "procedure Init(A: Integer; B: string);"},
    {"one parameter", {.resultType = kVoid}, {{"A", kInteger}}, "procedure Init(A: Integer);"},
    // Anything but the void type makes a function.
    {"function", {.resultType = kInteger}, {}, "function Init: Integer;"},
    {"function with all parts",
     {.resultType = kString, .convention = 0x83},
     {{"A", kInteger}},
     "function Init(A: Integer): string; stdcall;"},
    // A result index past the types must not be taken for a procedure or read past the list.
    {"unknown result type", {.resultType = 99}, {}, "function Init: Unknown;"},
    // Parentheses follow from the parameter records, not from their (empty) texts.
    {"only hidden parameters",
     {.resultType = kVoid},
     {{".a", kInteger}, {".b", kInteger}},
     "procedure Init();"},
    // A hidden parameter leaves no stray separator.
    {"hidden and visible parameters",
     {.resultType = kVoid},
     {{".a", kInteger}, {"B", kString}},
     "procedure Init(B: string);"},
};

TEST(FunctionDefineParserTest, Headings) {
  for (const HeadingCase &c : kHeadingCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.routine({"Init"}, c.values);
    for (const Param &param : c.params)
      writer.param({param.name}, param.type);
    writer.routineEnd().endOfUnit();
    ParsedUnit unit(writer.data(), test::testSettings(false));
    const FunctionDefineParser &routine = routineNamed(*unit, "Init");
    EXPECT_EQ(routine.params.size(), c.params.size());
    const DcuStringArray interface = routine.interfaceText();
    EXPECT_EQ(interface.contentType(), ContentType::None);
    EXPECT_EQ(interface.lines(), Lines{c.heading});
    EXPECT_EQ(routine.implementationText().lines().front(), c.heading);
  }
}

TEST(FunctionDefineParserTest, RejectsOtherBytesWhereNestedRecordsStand) {
  // 0x80 and 0x85 look like conventions but are not: they stay for the nested-record loop.
  for (const std::uint8_t byte : {0x80, 0x85, 0x22}) {
    SCOPED_TRACE(byte);
    UnitWriter writer = unitStart();
    writer.routine({"Init"}, {.resultType = kVoid});
    const std::size_t offset = writer.size();
    writer.u8(byte).routineEnd().endOfUnit();
    EXPECT_EQ(test::parseError(writer.data()),
              fmt::format("Unknown command: ${:02X}@${:X}", byte, offset));
  }
}

struct MaskCase {
  const char *what;
  std::string_view name;
  std::uint64_t flag1;
  std::uint32_t mask;
  std::string firstLine; // of the implementation text
};

const MaskCase kMaskCases[] = {
    {"implementation only", "Foo", 0, 2, "procedure Foo;"},
    {"interface bit", "Foo", 0x40, 3, "procedure Foo;"},
    // Unlike other declarations, hidden names are still written.
    {"empty name", "", 0x40, 3, "procedure ;"},
    {"compiler name", ".1", 0, 2, "procedure .1;"},
    // The unit's finalization and initialization never go into the interface.
    {"finalization", "Finalization", 0x40, 2, "finalization"},
    {"initialization", "Unit1", 0x40, 2, "initialization"},
    // Both names are compared case-sensitively.
    {"lower-case finalization", "finalization", 0x40, 3, "procedure finalization;"},
    {"unit name in other case", "UNIT1", 0x40, 3, "procedure UNIT1;"},
};

TEST(FunctionDefineParserTest, SectionMasksAndSectionRoutines) {
  for (const MaskCase &c : kMaskCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.routine({c.name, c.flag1}, {.resultType = kVoid}).routineEnd().endOfUnit();
    ParsedUnit unit(writer.data(), test::testSettings(false));
    const FunctionDefineParser &routine = routineNamed(*unit, c.name);
    EXPECT_EQ(routine.sectionMask(), c.mask);
    const DcuStringArray body = routine.implementationText();
    EXPECT_EQ(body.contentType(), ContentType::Function);
    EXPECT_EQ(body.lines(), (Lines{c.firstLine, "asm", "end;", ""}));
  }
}

TEST(FunctionDefineParserTest, InterfaceRoutineIsWrittenInBothSections) {
  UnitWriter writer = unitStart();
  writer.routine({"Shown", 0x40}, {.resultType = kVoid}).routineEnd();
  writer.routine({"Hidden"}, {.resultType = kVoid}).routineEnd().endOfUnit();
  const Lines lines =
      test::splitLines(test::convert(writer.data(), test::testSettings(false)).text);
  const auto interface = std::find(lines.begin(), lines.end(), "interface");
  const auto implementation = std::find(lines.begin(), lines.end(), "implementation");
  ASSERT_LT(interface, implementation);
  EXPECT_EQ(std::count(interface, implementation, "procedure Shown;"), 1);
  EXPECT_EQ(std::count(interface, implementation, "procedure Hidden;"), 0);
  EXPECT_EQ(std::count(implementation, lines.end(), "procedure Shown;"), 1);
  EXPECT_EQ(std::count(implementation, lines.end(), "procedure Hidden;"), 1);
}

TEST(FunctionDefineParserTest, LocalVariablesStandBeforeTheCode) {
  UnitWriter writer = unitStart();
  writer.routine({"P"}, {.resultType = kVoid})
      .local({"X"}, kInteger)
      .local({".1"}, kInteger) // hidden, so nothing without the debug option
      .local({"S"}, kString)
      .routineEnd()
      .endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(routineNamed(*unit, "P").implementationText().lines(),
            (Lines{"procedure P;", "var", "  X: Integer;", "  S: string;", "asm", "end;", ""}));
}

TEST(FunctionDefineParserTest, ParametersAndLocalsTakeTheSymbolIndexesAfterTheRoutine) {
  UnitWriter writer = unitStart();
  writer.routine({"P"}, {.resultType = kVoid})
      .param({"A"}, kInteger)
      .additional({0, 0, 0, 0, 0, 0, 0}) // the parameter's own, which is numbered
      .local({"X"}, kInteger)
      .param({"B"}, kString)
      .routineEnd()
      .additional({0, 0, 0, 0, 0, 0, 0}) // the routine's, which is not
      .symbol({"After"}, 0)
      .endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const FunctionDefineParser &routine = routineNamed(*unit, "P");
  ASSERT_NE(routine.additional, nullptr);
  ASSERT_EQ(routine.params.size(), 2u);
  ASSERT_EQ(routine.locals.size(), 1u);
  const auto &symbols = unit->symbols;
  ASSERT_EQ(symbols.size(), kFirstRoutineSymbol + 5);
  EXPECT_EQ(symbols[kFirstRoutineSymbol - 1], &routine);
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol + 1), "A");
  EXPECT_EQ(symbols[kFirstRoutineSymbol], routine.params[0]);
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol + 2), "Unknown"); // A's additional record
  EXPECT_EQ(symbols[kFirstRoutineSymbol + 2], routine.locals[0]);
  EXPECT_EQ(symbols[kFirstRoutineSymbol + 3], routine.params[1]);
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol + 5), "After");
  EXPECT_EQ(routine.interfaceText().lines(), Lines{"procedure P(A: Integer; B: string);"});
}

TEST(FunctionDefineParserTest, ReadsTheSixValuesAndTheTrailingItemsInOrder) {
  UnitWriter writer = unitStart();
  writer.routine({"P"}, {1, 0, 3, 4, kVoid, 6})
      .routineEnd()
      .additional({1, 2, 3, 4, 5, 66, 7})
      .u8('j')
      .u8(0x9E)
      .packedUInt(0x12345)
      .endOfUnit();
  ParsedUnit unit(writer.data());
  const FunctionDefineParser &routine = routineNamed(*unit, "P");
  EXPECT_EQ(routine.packedValue1, 1u);
  EXPECT_EQ(routine.codeSize, 0u);
  EXPECT_EQ(routine.packedValue3, 3u);
  EXPECT_EQ(routine.packedValue4, 4u);
  EXPECT_EQ(routine.resultTypeIndex, kVoid);
  EXPECT_EQ(routine.packedValue6, 6u);
  EXPECT_EQ(routine.callConvention, CallConvenience::registercall);
  ASSERT_NE(routine.additional, nullptr);
  EXPECT_EQ(routine.additional->extraSize(), 66u);
  EXPECT_EQ(routine.trailerValue, 0x12345u);
  EXPECT_EQ(unit->symbols.size(), kFirstRoutineSymbol);
}

struct TrailerOrderCase {
  const char *what;
  std::vector<std::uint8_t> trailer; // after the end byte
  std::size_t rejectedAt;            // index in trailer of the byte the record loop rejects
};

const TrailerOrderCase kTrailerOrderCases[] = {
    // After a 'j' the routine no longer looks for '6': the record loop gets it as a tag.
    {"'6' after 'j'", {'j', '6', 0, 0, 0, 0, 0, 0, 0}, 1},
    // After 0x9E and its value nothing more is taken.
    {"'j' after 0x9E", {0x9E, 0x02, 'j'}, 2},
};

TEST(FunctionDefineParserTest, TrailingItemsOutOfOrderAreLeftForTheRecordLoop) {
  for (const TrailerOrderCase &c : kTrailerOrderCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.routine({"P"}, {.resultType = kVoid}).routineEnd();
    const std::size_t offset = writer.size() + c.rejectedAt;
    writer.bytes(c.trailer).endOfUnit();
    EXPECT_EQ(test::parseError(writer.data()),
              fmt::format("Unknown command: ${:02X}@${:X}", c.trailer[c.rejectedAt], offset));
  }
}

TEST(FunctionDefineParserTest, CodeBlockGivesEachRoutineItsBytesAndSkipsExtraData) {
  UnitWriter writer = unitStart();
  writer.routine({"A"}, {.codeSize = 2, .resultType = kVoid})
      .routineEnd()
      .additional({0, 0, 0, 0, 0, 3, 0});
  writer.routine({"B"}, {.codeSize = 1, .resultType = kVoid}).routineEnd();
  writer.codeBlock({0x90, 0xC3, 0xEE, 0xEE, 0xEE, 0xC3}).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const FunctionDefineParser &first = routineNamed(*unit, "A");
  const FunctionDefineParser &second = routineNamed(*unit, "B");
  EXPECT_EQ(first.codeOffset, 0u);
  EXPECT_EQ(first.code.size(), 2u);
  EXPECT_EQ(second.codeOffset, 5u);
  ASSERT_EQ(second.code.size(), 1u);
  EXPECT_EQ(second.code.data(), unit->codeBlock.data() + 5);
  EXPECT_EQ(first.implementationText().lines(),
            (Lines{"procedure A;", "asm", "@@00000000:\tnop", "@@00000001:\tret", "end;", ""}));
}

TEST(FunctionDefineParserTest, CodePastTheBlockFails) {
  UnitWriter writer = unitStart();
  writer.routine({"Big"}, {.codeSize = 4, .resultType = kVoid}).routineEnd();
  writer.codeBlock({0xC3, 0xC3}).endOfUnit();
  EXPECT_NE(test::parseError(writer.data()).find("'Big'"), std::string::npos);
}

} // namespace
} // namespace unitrev
