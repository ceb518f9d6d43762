#include "parsers/code/functiondefineparser.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/dlldeclareparser.hpp"
#include "parsers/declarations/dllimportparser.hpp"
#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/declarations/variabledeclareparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitsweep.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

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

// flag1 of a plain value parameter: the writable bit 0x02 set (clear would make it const).
constexpr std::uint64_t kByValue = 0x03;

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
    // Hidden parameters (a constructor's ".") leave no empty parentheses behind.
    {"only hidden parameters",
     {.resultType = kVoid},
     {{".a", kInteger}, {".b", kInteger}},
     "procedure Init;"},
    // A hidden parameter leaves no stray separator.
    {"hidden and visible parameters",
     {.resultType = kVoid},
     {{".a", kInteger}, {"B", kString}},
     "procedure Init(B: string);"},
    // The fourth value's directive bits (as in LMDShUtils.dcu and ACBrZLibExApi.dcu): the
    // later routines of an overload set add 0x4000, which must not lose the `overload`; the
    // bits 2 and 8 of ordinary routines write nothing.
    {"overload", {.value4 = 0x802, .resultType = kVoid}, {}, "procedure Init; overload;"},
    {"later overload", {.value4 = 0x4802, .resultType = kVoid}, {}, "procedure Init; overload;"},
    {"inline",
     {.value4 = 0x2000002, .resultType = kInteger},
     {},
     "function Init: Integer; inline;"},
    {"plain bits", {.value4 = 0xA, .resultType = kVoid}, {}, "procedure Init;"},
    // Directives follow the calling convention.
    {"stdcall overload",
     {.value4 = 0x800, .resultType = kVoid, .convention = 0x83},
     {},
     "procedure Init; stdcall; overload;"},
};

TEST(FunctionDefineParserTest, Headings) {
  for (const HeadingCase &c : kHeadingCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.routine({"Init"}, c.values);
    for (const Param &param : c.params)
      writer.param({param.name, kByValue}, param.type);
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

struct NameCase {
  const char *what;
  const char *routine;
  const char *param;
  std::string heading;
};

const NameCase kNameCases[] = {
    // System's helpers are _GetTls in the source; the compiler stores the "_" as "@".
    {"@ helper", "@GetTls", "A", "procedure _GetTls(A: Integer);"},
    // A class constructor's "Create@": the compiler's mark after the name goes, as in
    // class constructor TX.Create (its member gives the keyword).
    {"class constructor", "TX.Create@", "A", "procedure TX.Create(A: Integer);"},
    // Reserved words as names take "&", whatever their case.
    {"reserved parameter", "P", "Type", "procedure P(&Type: Integer);"},
    {"reserved routine", "Inline", "A", "procedure &Inline(A: Integer);"},
    // Directives are no reserved words.
    {"directive", "Message", "Absolute", "procedure Message(Absolute: Integer);"},
};

TEST(FunctionDefineParserTest, NamesAreWrittenAsIdentifiers) {
  for (const NameCase &c : kNameCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.routine({c.routine}, {.resultType = kVoid}).param({c.param, kByValue}, kInteger);
    writer.routineEnd().endOfUnit();
    ParsedUnit unit(writer.data(), test::testSettings(false));
    EXPECT_EQ(routineNamed(*unit, c.routine).interfaceText().lines(), Lines{c.heading});
  }
}

TEST(FunctionDefineParserTest, CompilerMadeRoutinesAreCommentsInDebugModeOnly) {
  // An anonymous method's body, named by the compiler with a "$".
  UnitWriter writer = unitStart();
  writer.routine({"TForm2.Log$ActRec.$0$Body", 0x40}, {.resultType = kVoid}).routineEnd();
  writer.endOfUnit();
  ParsedUnit plain(writer.data(), test::testSettings(false));
  const FunctionDefineParser &routine = routineNamed(*plain, "TForm2.Log$ActRec.$0$Body");
  EXPECT_EQ(routine.sectionMask(), kImplementation);
  EXPECT_TRUE(routine.implementationText().empty());
  ParsedUnit debug(writer.data(), test::testSettings(true));
  const Lines lines =
      routineNamed(*debug, "TForm2.Log$ActRec.$0$Body").implementationText().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines.front().starts_with("// compiler-made routine TForm2.Log$ActRec.$0$Body: "));
}

// ---- default values: the hidden constants right after the parameters ----

// Types of the units below: the imports Integer, string, Boolean and Single, the void type, a
// Boolean-like range 'A' (the type of Boolean defaults) and an enumeration with type data.
constexpr std::uint64_t kBoolean = 3;
constexpr std::uint64_t kSingle = 4;
constexpr std::uint64_t kDefaultsVoid = 5;
constexpr std::uint64_t kBooleanRange = 6;
constexpr std::uint64_t kEnumeration = 7;

struct DefaultCase {
  const char *what;
  void (*subRecords)(UnitWriter &writer);
  std::string heading;
};

const DefaultCase kDefaultCases[] = {
    // They belong to the last parameters, one each in order (ACBrUtil.dcu ParseText); the
    // Boolean-like range holds the ordinal of the parameter's Boolean, not a number to show.
    {"last two parameters",
     [](UnitWriter &w) {
       w.param({"A", kByValue}, kInteger).param({"B", kByValue}, kInteger);
       w.param({"C", kByValue}, kBoolean).constant({"."}, kInteger, 7);
       w.constant({"."}, kBooleanRange, 1);
     },
     "procedure Init(A: Integer; B: Integer = 7; C: Boolean = True);"},
    // A member of an enumeration by its name (AdvGDIP.dcu: order = MatrixOrderPrepend).
    {"enumeration member",
     [](UnitWriter &w) {
       w.param({"E", kByValue}, kEnumeration).constant({"."}, kEnumeration, 1);
     },
     "procedure Init(E: TE = eSecond);"},
    // Floating-point defaults hold a 10-byte extended even for Single (AdvGDIP.dcu: width =
    // 1.0), which must not be read as the 4 bytes of a Single.
    {"Single from an extended",
     [](UnitWriter &w) {
       w.param({"W", kByValue}, kSingle);
       w.constantBytes({"."}, kSingle, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 3);
     },
     "procedure Init(W: Single = 1);"},
    // A hidden constant after a local belongs to the body.
    {"after a local",
     [](UnitWriter &w) {
       w.param({"A", kByValue}, kInteger).local({"X", kByValue}, kInteger);
       w.constant({"."}, kInteger, 7);
     },
     "procedure Init(A: Integer);"},
    // More of them than visible parameters: the body's, though nothing stands between
    // (U_Main.dcu T_Main.DTI_SetArea has one after Self alone).
    {"more constants than parameters",
     [](UnitWriter &w) {
       w.param({"A", kByValue}, kInteger).constant({"."}, kInteger, 1);
       w.constant({"."}, kInteger, 2);
     },
     "procedure Init(A: Integer);"},
};

TEST(FunctionDefineParserTest, HiddenConstantsAfterTheParametersAreTheirDefaultValues) {
  for (const DefaultCase &c : kDefaultCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer;
    writer.header()
        .sourceFile("Unit1.pas")
        .uses(0x64, {"System"},
              {{'f', "Integer"}, {'f', "string"}, {'f', "Boolean"}, {'f', "Single"}})
        .voidType()
        .range('A', 0, 1, 1)
        .enumType(kEnumeration, 0, 1, 4)
        .typeDeclaration("TE", 0x40, kEnumeration)
        .routine({"Init"}, {.resultType = kDefaultsVoid});
    c.subRecords(writer);
    writer.routineEnd().endOfUnit();
    ParsedUnit unit(writer.data(), test::testSettings(false));
    dynamic_cast<EnumDefineParser &>(*unit->typeAt(kEnumeration)).members = {"eFirst", "eSecond"};
    const FunctionDefineParser &routine = routineNamed(*unit, "Init");
    EXPECT_EQ(routine.interfaceText().lines(), Lines{c.heading});
    EXPECT_EQ(routine.implementationText().lines().front(), c.heading);
  }
}

TEST(FunctionDefineParserTest, RejectsOtherBytesWhereNestedRecordsStand) {
  // 0x80 and 0x85 look like conventions but are not: they stay for the nested-record loop.
  for (const std::uint8_t byte : {0x80, 0x85, 0x26}) {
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
    // Both names are compared case-sensitively; the other case is an ordinary routine, whose
    // name, a reserved word, takes the & that makes it an identifier.
    {"lower-case finalization", "finalization", 0x40, 3, "procedure &finalization;"},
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
      .additional({0, 0, 0, 0, 0, 0, 0}) // the routine's, which is numbered too
      .symbol({"After"}, 0)
      .endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const FunctionDefineParser &routine = routineNamed(*unit, "P");
  ASSERT_NE(routine.additional, nullptr);
  ASSERT_EQ(routine.params.size(), 2u);
  ASSERT_EQ(routine.locals.size(), 1u);
  const auto &symbols = unit->symbols;
  ASSERT_EQ(symbols.highest(), kFirstRoutineSymbol + 6);
  EXPECT_EQ(symbols.find(kFirstRoutineSymbol), &routine);
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol + 1), "A");
  EXPECT_EQ(symbols.find(kFirstRoutineSymbol + 1), routine.params[0]);
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol + 2), "Unknown"); // A's additional record
  EXPECT_EQ(symbols.find(kFirstRoutineSymbol + 3), routine.locals[0]);
  EXPECT_EQ(symbols.find(kFirstRoutineSymbol + 4), routine.params[1]);
  EXPECT_EQ(symbols.find(kFirstRoutineSymbol + 5), routine.additional);
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol + 6), "After");
  EXPECT_EQ(routine.interfaceText().lines(),
            Lines{"procedure P(const A: Integer; const B: string);"});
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
  EXPECT_EQ(routine.trailerValue, 0x12345);
  // The routine's additional record takes the number after the routine's.
  EXPECT_EQ(unit->symbols.highest(), kFirstRoutineSymbol + 1);
}

struct TrailerOrderCase {
  const char *what;
  std::vector<std::uint8_t> trailer; // after the end byte
  std::size_t rejectedAt;            // index in trailer of the byte the record loop rejects
};

const TrailerOrderCase kTrailerOrderCases[] = {
    // The trailer run ends at the first byte that is none of '6', 'k', 'j'.
    {"unknown byte after the run", {'j', '6', 0, 0, 0, 0, 0, 0, 0, 'k', 0x03}, 10},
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

// ---- parameter kinds, sub-records, the linked-code form and DLL routines ----

struct KindCase {
  const char *what;
  bool byReference; // sub-tag 0x22 instead of 0x21
  std::uint64_t flag1;
  std::string heading;
  std::uint64_t type = kInteger;
};

const KindCase kKindCases[] = {
    // By value: the writable bit 0x02 set, whatever else flag1 holds.
    {"value 0x03", false, 0x03, "procedure P(A: Integer);"},
    {"value 0x33", false, 0x33, "procedure P(A: Integer);"},
    // By value with the writable bit clear: const.
    {"const 0x11", false, 0x11, "procedure P(const A: Integer);"},
    {"const 0x09", false, 0x09, "procedure P(const A: Integer);"},
    // By reference: var, unless the out bit 0x80 is set...
    {"var 0x33", true, 0x33, "procedure P(var A: Integer);"},
    {"var 0x0B", true, 0x0B, "procedure P(var A: Integer);"},
    {"out 0xB3", true, 0xB3, "procedure P(out A: Integer);"},
    {"out 0x8B", true, 0x8B, "procedure P(out A: Integer);"},
    // ...or the writable bit is clear: a constant record passed by reference.
    {"const by reference 0x31", true, 0x31, "procedure P(const A: Integer);"},
    // Untyped parameters have the void type, which is not written.
    {"untyped out", true, 0x93, "procedure P(out A);", kVoid},
    {"untyped var", true, 0x13, "procedure P(var A);", kVoid},
    {"untyped const", true, 0x11, "procedure P(const A);", kVoid},
};

TEST(FunctionDefineParserTest, ParameterKindsFollowTheSubTagAndFlag1) {
  for (const KindCase &c : kKindCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.routine({"P"}, {.resultType = kVoid});
    if (c.byReference)
      writer.varParam({"A", c.flag1}, c.type);
    else
      writer.param({"A", c.flag1}, c.type);
    writer.routineEnd().endOfUnit();
    ParsedUnit unit(writer.data(), test::testSettings(false));
    EXPECT_EQ(routineNamed(*unit, "P").interfaceText().lines(), Lines{c.heading});
  }
}

TEST(FunctionDefineParserTest, MethodsLeaveSelfAndTheHiddenParameterOutOfTheHeading) {
  constexpr std::uint64_t kOwner = kInteger; // any type index: only "not 0" matters
  UnitWriter writer = unitStart();
  writer.routine({"TX.Create"}, {.resultType = kVoid, .value6 = kOwner})
      .param({"Self", 0x0B}, kInteger)
      .param({".", 0x0B}, kInteger)
      .param({"Ping", kByValue}, kString)
      .routineEnd();
  // Without an owner, a first parameter named Self is an ordinary one.
  writer.routine({"Plain"}, {.resultType = kVoid}).param({"Self", kByValue}, kInteger);
  writer.routineEnd().endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(routineNamed(*unit, "TX.Create").interfaceText().lines(),
            Lines{"procedure TX.Create(Ping: string);"});
  EXPECT_EQ(routineNamed(*unit, "Plain").interfaceText().lines(),
            Lines{"procedure Plain(Self: Integer);"});
  // In debug mode both stand as comments beside the declared parameters, never between two
  // separators; Self's comment holds the "}" of its own fields, so it takes (* *).
  ParsedUnit debug(writer.data(), test::testSettings(true));
  EXPECT_EQ(routineNamed(*debug, "TX.Create").interfaceText().lines(),
            Lines{"procedure TX.Create((* Self: Integer{ flag1: $B, flag2: $0, flag3: $0, hash: "
                  "$0, type index: 1, offset: $0 } *) { .: Integer; flag1: $B, flag2: $0, flag3: "
                  "$0, hash: $0, type index: 1, offset: $0 } Ping: string{ flag1: $3, flag2: $0, "
                  "flag3: $0, hash: $0, type index: 2, offset: $0 });"});
}

TEST(FunctionDefineParserTest, EachSubRecordJoinsItsListAndTakesTheNextSymbolNumber) {
  UnitWriter writer = unitStart();
  writer.routine({"F"}, {.resultType = kInteger})
      .param({"A", kByValue}, kInteger)
      .varParam({"B", 0x33}, kString)
      .result({"Result"}, kInteger, -8)
      .localAbsolute({"C"}, kInteger, 5)
      .constant({"K"}, kInteger, 7)
      .label("L1")
      .local({"X"}, kInteger)
      .valuePair(0x9A, 3, 1) // notes: no symbol number
      .memberInfo(kFirstRoutineSymbol, 0)
      .bytes({0xA5, 0xA8, 0x0A}) // a generic context of kind 0xA8 and one pu
      .routineEnd()
      .symbol({"After"}, 0)
      .endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const FunctionDefineParser &routine = routineNamed(*unit, "F");
  ASSERT_EQ(routine.params.size(), 2u);
  ASSERT_EQ(routine.locals.size(), 5u);
  EXPECT_EQ(routine.notes.size(), 3u);
  const char *const names[] = {"F", "A", "B", "Result", "C", "K", "L1", "X", "After"};
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol + i), names[i]) << names[i];
  EXPECT_EQ(unit->symbols.find(kFirstRoutineSymbol + 2), routine.params[1]);
  EXPECT_EQ(unit->symbols.find(kFirstRoutineSymbol + 3), routine.locals[0]);
}

TEST(FunctionDefineParserTest, RoutineDeclarationsStandInTheirBlocks) {
  UnitWriter writer = unitStart();
  writer.routine({"F"}, {.resultType = kInteger})
      .varParam({"B", 0xB3}, kString)
      .result({"Result"}, kInteger)
      .label("Again")
      .label(".") // the compiler's own: no text
      .label("Done")
      .constant({"K"}, kInteger, 7)
      .constant({"."}, kInteger, 0) // the compiler's own: no text
      .localAbsolute({"C"}, kInteger, 5)
      .local({"X"}, kString)
      .routineEnd()
      .endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  // Result is not a declared variable: the heading says the type. The absolute variable's
  // value is the symbol number of the parameter it overlays (F is 4, B 5).
  EXPECT_EQ(routineNamed(*unit, "F").implementationText().lines(),
            (Lines{"function F(out B: string): Integer;", "label Again, Done;", "const",
                   "  K = Integer(7);", "", "var", "  C: Integer absolute B;", "  X: string;",
                   "asm", "end;", ""}));
}

TEST(FunctionDefineParserTest, ResultReturnedInRegistersIsNotALocalOfAFunction) {
  UnitWriter writer = unitStart();
  // In functions whose result comes back in registers the compiler keeps it as a plain local.
  writer.routine({"F"}, {.resultType = kInteger}).local({"Result", 0x33}, kInteger, -8);
  writer.local({"X"}, kInteger).routineEnd();
  // In a procedure a local of that name is an ordinary one.
  writer.routine({"P"}, {.resultType = kVoid}).local({"Result"}, kInteger).routineEnd();
  writer.endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(routineNamed(*unit, "F").implementationText().lines(),
            (Lines{"function F: Integer;", "var", "  X: Integer;", "asm", "end;", ""}));
  EXPECT_EQ(routineNamed(*unit, "P").implementationText().lines(),
            (Lines{"procedure P;", "var", "  Result: Integer;", "asm", "end;", ""}));
}

TEST(FunctionDefineParserTest, DebugModeShowsTheRawFieldsOfTheNewSubRecords) {
  UnitWriter writer = unitStart();
  writer.routine({"F"}, {.resultType = kInteger})
      .result({"Result"}, kInteger, -8)
      .label(".", 0x30)
      .localAbsolute({"C"}, kInteger, 0) // names no symbol: no overlaid variable
      .routineEnd()
      .endOfUnit();
  ParsedUnit unit(writer.data());
  const Lines lines = routineNamed(*unit, "F").implementationText().lines();
  const auto has = [&](std::string_view text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &line) { return line.find(text) != line.npos; });
  };
  EXPECT_TRUE(has("// result Result: Integer; flag1: $0, flag2: $0, flag3: $0, hash: $0, "
                  "type index: 1, offset: $FFFFFFFFFFFFFFF8"));
  EXPECT_TRUE(has("// label .; values: $30, $0, $0"));
  // The absolute variable's value, where other variables keep their offset.
  EXPECT_TRUE(has("C: Integer{ flag1: $0, flag2: $0, flag3: $0, hash: $0, type index: 1, "
                  "offset: $0, absolute };"));
}

TEST(FunctionDefineParserTest, LinkedCodeRecordHasThreeValuesAndClaimsItsCode) {
  UnitWriter writer = unitStart();
  writer.linkedCode(3);
  writer.routine({"After"}, {.codeSize = 1, .resultType = kVoid}).routineEnd();
  writer.codeBlock({0x90, 0x90, 0x90, 0xC3}).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const FunctionDefineParser &linked = routineNamed(*unit, "..");
  EXPECT_TRUE(linked.isLinkedCode());
  EXPECT_EQ(linked.codeSize, 3u);
  EXPECT_EQ(linked.packedValue3, 1u);
  EXPECT_EQ(linked.sectionMask(), 2u);
  // No routine of the source stands for it.
  EXPECT_TRUE(linked.implementationText().empty());
  EXPECT_EQ(routineNamed(*unit, "After").codeOffset, 3u);
  // Both take a symbol number.
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol), "..");
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol + 1), "After");
}

// A package's main unit (vclshlctrls.dcu $9D3 `28 0C ".vclshlctrls" 80 00 00 00000000 00 0A
// 02 9E FE 40`): its entry routine, named like the unit, has the three values of linked code
// and no sub-records; read as a routine, its 0x9E was taken for a sub-record and the void
// type after it for an unknown one.
TEST(FunctionDefineParserTest, PackageEntryRoutineHasThreeValues) {
  UnitWriter writer;
  writer.header().dcuFlags(".pkg").uses(0x64, {"System"}, {{'f', "Integer"}}).numbering(1);
  writer.u8(0x28).nameFlags(".pkg", 0x40).packedUInt(0).packedUInt(5).packedUInt(1);
  writer.numbering(-1).voidType().packageExport("Finalize", 4);
  writer.routine({"Finalize"}, {.codeSize = 1, .resultType = 2}).routineEnd();
  writer.codeBlock({0xE9, 0, 0, 0, 0, 0xC3}).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const FunctionDefineParser &entry = routineNamed(*unit, ".pkg");
  EXPECT_TRUE(entry.isPackageEntry());
  EXPECT_EQ(entry.codeSize, 5u);
  EXPECT_TRUE(entry.implementationText().empty());
  EXPECT_EQ(routineNamed(*unit, "Finalize").codeOffset, 5u);
  EXPECT_EQ(unit->symbolName(4), "Finalize");
}

TEST(FunctionDefineParserTest, InitializationRoutineTakesNoSymbolNumber) {
  UnitWriter writer = unitStart();
  writer.routine({"Unit1"}, {.resultType = kVoid}).routineEnd();
  writer.routine({"Next"}, {.resultType = kVoid}).routineEnd().endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(unit->symbolName(kFirstRoutineSymbol), "Next");
  EXPECT_EQ(unit->symbols.highest(), kFirstRoutineSymbol);
}

TEST(FunctionDefineParserTest, InitializationRoutineIsNamedByTheFlagsRecord) {
  // The flags record names the unit as its source declares it; the source file name may
  // differ in case (LNSQueue.pas of unit LnsQueue).
  UnitWriter writer;
  writer.header().dcuFlags("LnsQueue").sourceFile("LNSQueue.pas");
  writer.uses(0x64, {"System"}, {{'f', "Integer"}}).voidType();
  writer.routine({"LnsQueue"}, {.resultType = 2}).routineEnd();
  writer.routine({"Next"}, {.resultType = 2}).routineEnd().endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  // Flags 1, System 2, Integer 3: the initialization routine takes no number.
  EXPECT_EQ(unit->symbolName(4), "Next");
  EXPECT_EQ(routineNamed(*unit, "LnsQueue").implementationText().lines().front(), "initialization");
}

// Types: Integer 1, string 2, void 3; symbols: System 1, Integer 2, string 3, then the DLL
// record 4 and its imports.
constexpr std::uint64_t kDllSymbol = 4;
constexpr std::uint8_t kStdcall = 0x83;
constexpr std::uint64_t kExternal = 0x40; // flag2 of routines imported from a DLL

struct ExternalCase {
  const char *what;
  bool delayed;
  std::string_view routineName;
  std::uint64_t flag1;
  bool thunkFixup; // the jump thunk's address names the import
  std::string interface;
  std::string implementation;
};

const ExternalCase kExternalCases[] = {
    // Named like the import: the plain form, in the implementation only.
    {"by name", false, "SendARP", 0, false, "",
     "function SendARP(A: Integer): Integer; stdcall; external 'iphlpapi.dll';"},
    // The interface bit moves the whole declaration to the interface.
    {"interface", false, "SendARP", 0x40, false,
     "function SendARP(A: Integer): Integer; stdcall; external 'iphlpapi.dll';", ""},
    // Another name: only the thunk's fixup tells the import, and the heading names it.
    {"renamed", false, "Arp", 0, true, "",
     "function Arp(A: Integer): Integer; stdcall; external 'iphlpapi.dll' name 'SendARP';"},
    // Records 'o' and 0xB0: delayed.
    {"delayed", true, "SendARP", 0, false, "",
     "function SendARP(A: Integer): Integer; stdcall; external 'iphlpapi.dll' delayed;"},
};

TEST(FunctionDefineParserTest, RoutinesImportedFromADllAreExternalHeadingsWithoutCode) {
  for (const ExternalCase &c : kExternalCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.dll("iphlpapi.dll", {{"SendARP"}}, c.delayed);
    writer.routine({c.routineName, c.flag1, kExternal, 0, 0x1234},
                   {.codeSize = 6, .resultType = kInteger, .convention = kStdcall});
    writer.param({"A", kByValue}, kInteger).routineEnd();
    writer.codeBlock({0xFF, 0x25, 0, 0, 0, 0});
    if (c.thunkFixup)
      writer.fixups({{2, 0, kDllSymbol + 1}});
    writer.endOfUnit();
    const test::Conversion conversion = test::convert(writer.data(), test::testSettings(false));
    const Lines lines = test::splitLines(conversion.text);
    const auto implementation = std::find(lines.begin(), lines.end(), "implementation");
    ASSERT_NE(implementation, lines.end());
    if (!c.interface.empty()) {
      EXPECT_EQ(std::count(lines.begin(), implementation, c.interface), 1);
    }
    if (!c.implementation.empty()) {
      EXPECT_EQ(std::count(implementation, lines.end(), c.implementation), 1);
    }
    // No listing of the thunk.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "asm"), 0);
  }
}

TEST(FunctionDefineParserTest, RoutineWithoutTheExternalFlagIsNeverTakenForAnImport) {
  UnitWriter writer = unitStart();
  writer.dll("iphlpapi.dll", {{"SendARP"}});
  writer.routine({"SendARP"}, {.resultType = kVoid}).routineEnd().endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const FunctionDefineParser &routine = routineNamed(*unit, "SendARP");
  EXPECT_EQ(routine.dllImport(), nullptr);
  EXPECT_EQ(routine.implementationText().lines(), (Lines{"procedure SendARP;", "asm", "end;", ""}));
}

// ---- the compiler's stubs of abstract methods ----

// Symbols: System 1, Integer 2, @AbstractError 3, Other 4; types: Integer 1, void 2. The
// routine's whole code is a jump whose target the fixup names.
DcuStringArray jumpOnlyRoutineText(std::uint64_t target, bool debug) {
  UnitWriter writer;
  writer.header().sourceFile("Unit1.pas");
  writer.uses(0x64, {"System"}, {{'f', "Integer"}, {'g', "@AbstractError"}, {'g', "Other"}});
  writer.voidType();
  writer.routine({"TX.Run"}, {.codeSize = 5, .resultType = 2}).routineEnd();
  writer.codeBlock({0xE9, 0, 0, 0, 0}).fixups({{1, 3, target}}).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(debug));
  return routineNamed(*unit, "TX.Run").implementationText();
}

// An abstract method has no body in the source: its stub writes nothing in plain mode and
// one comment in debug mode; a jump anywhere else is an ordinary routine's code.
TEST(FunctionDefineParserTest, AbstractMethodStubHasNoImplementation) {
  EXPECT_TRUE(jumpOnlyRoutineText(3, false).empty());
  const Lines debugLines = jumpOnlyRoutineText(3, true).lines();
  ASSERT_EQ(debugLines.size(), 1u);
  EXPECT_EQ(debugLines[0].rfind("// abstract method stub TX.Run: jmp System.@AbstractError; ", 0),
            0u);
  // Taking every 5-byte jump for a stub would drop the code of a routine that only jumps on.
  EXPECT_EQ(jumpOnlyRoutineText(4, false).lines().front(), "procedure TX.Run;");
}

const fs::path kCorpus = UNITREV_CORPUS_DIR;

// ---- real units (skipped without the corpus) ----

struct CorpusCase {
  const char *unit; // below the corpus folder
  std::string routine;
  Lines implementation; // the first lines of the routine's implementation text, plain mode
  std::uint32_t sectionMask;
};

const CorpusCase kCorpusCases[] = {
    // A DLL routine: heading and external directive only, in the interface (its interface
    // bit); the 6 bytes of its jump thunk are not listed.
    {"SimaWB__IpMacScan/Release/Win32/PingThread.dcu",
     "SendARP",
     {"function SendARP(DestIp: Windows.DWORD; srcIP: Windows.DWORD; pMacAddr: Pointer; "
      "PhyAddrLen: Pointer): Windows.DWORD; stdcall; external 'iphlpapi.dll';"},
     1},
    // A method: Self and the constructor's hidden flag parameter stay out of the heading,
    // the keyword is its member's, and only the implementation has it (its class declares it).
    {"SimaWB__IpMacScan/Release/Win32/PingThread.dcu",
     "TPingThread.Create",
     {"constructor TPingThread.Create(Ping: TPingResult);"},
     2},
    // An untyped out parameter, and the local absolute variable over it: its value is the
    // parameter's symbol number. The result, a plain local named Result here, is not listed.
    {"Nootekhnika__nooLite_ONE/Debug/Win32/AsgDD.dcu",
     "TSourceEnumFormatEtc.Next",
     {"function TSourceEnumFormatEtc.Next(CountRequested: LongInt; out FormatEtcArray; "
      "PCountFetched: Windows.PLongint): HRESULT; stdcall;",
      "var", "  N: Integer;", "  FormatEtcArrayOut: TFormatEtcArray absolute FormatEtcArray;",
      "  TotFmt: Integer;", "asm"},
     2},
};

TEST(FunctionDefineParserTest, RoutinesOfRealUnits) {
  if (!fs::is_directory(kCorpus))
    GTEST_SKIP() << "no corpus at " << kCorpus;
  for (const CorpusCase &c : kCorpusCases) {
    SCOPED_TRACE(fmt::format("{} {}", c.unit, c.routine));
    const fs::path file = kCorpus / c.unit;
    if (!fs::exists(file))
      GTEST_SKIP() << "no unit " << file;
    test::ParsedUnit unit(test::readFileBytes(file), test::testSettings(false));
    const FunctionDefineParser *found = nullptr;
    for (const BaseParser *declaration : unit->declarations)
      if (const auto *routine = dynamic_cast<const FunctionDefineParser *>(declaration))
        if (routine->name == c.routine)
          found = routine;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->sectionMask(), c.sectionMask);
    const Lines lines = found->implementationText().lines();
    ASSERT_GE(lines.size(), c.implementation.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + c.implementation.size()), c.implementation);
  }
}

TEST(FunctionDefineParserTest, DllRecordAndItsImportsAreNumberedBeforeTheRoutines) {
  const fs::path file = kCorpus / "SimaWB__IpMacScan/Release/Win32/PingThread.dcu";
  if (!fs::exists(file))
    GTEST_SKIP() << "no unit " << file;
  test::ParsedUnit unit(test::readFileBytes(file), test::testSettings(false));
  // 'h' "iphlpapi.dll" at 0x3E5 is symbol 56, its import SendARP 57.
  ASSERT_GE(unit->symbols.highest(), 57u);
  const auto *dll = dynamic_cast<const DllDeclareParser *>(unit->symbols.find(56));
  ASSERT_NE(dll, nullptr);
  EXPECT_EQ(dll->recordPosition(), 0x3E5u);
  EXPECT_EQ(unit->symbolName(56), "iphlpapi.dll");
  EXPECT_EQ(unit->symbolName(57), "SendARP");
  ASSERT_EQ(dll->imports.size(), 1u);
  EXPECT_EQ(static_cast<const BaseParser *>(dll->imports[0]), unit->symbols.find(57));
}

} // namespace
} // namespace unitrev
