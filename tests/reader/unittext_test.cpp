#include "reader/unittext.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>
#include <sstream>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;
using Lines = std::vector<std::string>;

constexpr std::uint64_t kInterfaceBit = 0x40;

Lines linesOf(const std::vector<std::uint8_t> &unit, bool debug) {
  return test::splitLines(test::convert(unit, test::testSettings(debug)).text);
}

// The header comment with the test clock, and the blank line after it.
Lines headerComment() {
  Lines lines{"{" + std::string(79, '=')};
  const DcuStringArray programBanner = banner();
  lines.insert(lines.end(), programBanner.lines().begin(), programBanner.lines().end());
  lines.insert(lines.end(),
               {"Pascal source reconstructed from a compiled Delphi XE unit for Win32,",
                "meant for recovering lost sources and for studying compiled units.", "",
                "Decompiled at: 2026-01-02T03:04:05", std::string(79, '=') + "}", ""});
  return lines;
}

Lines concat(Lines first, const Lines &second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A small unit: two source files, the hidden system units, two interface units and one
// implementation unit with imports, a type declaration in each section and a line-range
// table. The positions of the imported types are kept for the type table.
struct SmallUnit {
  std::vector<std::uint8_t> bytes;
  std::size_t integerAt = 0, pointAt = 0, listAt = 0;
};

SmallUnit smallUnit() {
  SmallUnit unit;
  UnitWriter w;
  w.header(test::kCompiledAt, 4321).sourceFile("Unit1.pas", 0).sourceFile("Unit1.inc", 7);
  w.u8(0x64).nameFlags({"System"});
  unit.integerAt = w.size();
  w.importItem({0x66, "Integer"}).importItem({0x67, "@HandleFinally"}).u8(0x63);
  w.uses(0x64, {"SysInit"}, {{0x67, "@InitExe"}});
  w.u8(0x64).nameFlags({"Windows"});
  unit.pointAt = w.size();
  w.importItem({0x66, "TPoint"}).importItem({0x67, "Beep"}).u8(0x63);
  w.u8(0x64).nameFlags({"Classes"});
  unit.listAt = w.size();
  w.importItem({0x66, "TList"}).u8(0x63);
  w.uses(0x65, {"SysUtils"}, {{0x67, "Format"}});
  w.typeDeclaration("TA", kInterfaceBit, 1).typeDeclaration("TB", 0, 1);
  w.lineRanges({{10, 5, 0}}).endOfUnit();
  unit.bytes = w.data();
  return unit;
}

TEST(UnitTextTest, BannerIdentifiesTheProgram) {
  const DcuStringArray lines = banner();
  ASSERT_EQ(lines.lines().size(), 5u);
  EXPECT_EQ(lines.lines()[0].rfind("unitrev ", 0), 0u);
  EXPECT_EQ(lines.lines()[1], "Released 2026-12-20");
  EXPECT_EQ(lines.lines()[4], "");
}

TEST(UnitTextTest, LayoutWithDebug) {
  const SmallUnit unit = smallUnit();
  const Lines body = {
      "// Delphi XE for Win32 (Codename FULCRUM)",
      "// File size: 4321 bytes",
      "// Compiled at: 2011-03-04T10:20:30",
      "",
      // Last source file first.
      "// 007 Unit1.inc last modified at: 2011-03-04T10:20:30",
      "// 000 Unit1.pas last modified at: 2011-03-04T10:20:30",
      "",
      "unit Unit1;",
      "",
      "interface",
      "",
      "// System: Integer, System.@HandleFinally",
      "// SysInit: SysInit.@InitExe",
      "uses",
      "  Windows{ Windows.TPoint, Windows.Beep },",
      "  Classes{ Classes.TList };",
      "",
      "type",
      "  TA = Integer;",
      "",
      "implementation",
      "",
      "uses",
      "  SysUtils{ SysUtils.Format };",
      "",
      "type",
      "  TB = Integer;",
      "",
      "end.",
      "",
      "{",
      "Symbols(Index Name)",
      "1 System",
      "2 Integer",
      "3 System.@HandleFinally",
      "4 SysInit",
      "5 SysInit.@InitExe",
      "6 Windows",
      "7 Windows.TPoint",
      "8 Windows.Beep",
      "9 Classes",
      "10 Classes.TList",
      "11 SysUtils",
      "12 SysUtils.Format",
      "13 TA",
      "14 TB",
      "}",
      "",
      "{",
      "Types(Index Position DeclareName, DefineName)",
      fmt::format("1 ${:X} Integer Integer", unit.integerAt),
      fmt::format("2 ${:X} Windows.TPoint Windows.TPoint", unit.pointAt),
      fmt::format("3 ${:X} Classes.TList Classes.TList", unit.listAt),
      "}",
      "",
      "{",
      "LineRanges(StartLine LineCount: FileName)",
      "10 5: Unit1.pas",
      "}",
  };
  EXPECT_EQ(linesOf(unit.bytes, true), concat(headerComment(), body));
}

TEST(UnitTextTest, LayoutWithoutDebug) {
  const SmallUnit unit = smallUnit();
  const Lines body = {
      "unit Unit1;",
      "",
      "interface",
      "",
      "uses",
      "  Windows,",
      "  Classes;",
      "",
      "type",
      "  TA = Integer;",
      "",
      "implementation",
      "",
      "uses",
      "  SysUtils;",
      "",
      // A heading again after the interface's.
      "type",
      "  TB = Integer;",
      "",
      "end.",
  };
  EXPECT_EQ(linesOf(unit.bytes, false), concat(headerComment(), body));
}

TEST(UnitTextTest, EndsWithOneLineFeed) {
  for (const bool debug : {true, false}) {
    SCOPED_TRACE(debug);
    const std::string text = test::convert(smallUnit().bytes, test::testSettings(debug)).text;
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text[text.size() - 2], '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
  }
}

struct UsesCase {
  const char *what;
  std::vector<std::uint8_t> records;
  bool debug;
  Lines expected; // from the line after "interface" and its blank line up to "implementation"
};

UnitWriter unitOf() { return UnitWriter().header().sourceFile("U.pas"); }

const UsesCase kUsesCases[] = {
    // Only the system units: no clause at all, debug or not.
    {"system units only",
     unitOf().uses(0x64, {"System"}, {{0x66, "Integer"}}).uses(0x64, {"SysInit"}).data(),
     false,
     {"implementation"}},
    // In debug mode their imports stand where the clause would be.
    {"system units only, debug",
     unitOf().uses(0x64, {"System"}, {{0x66, "Integer"}}).uses(0x64, {"SysInit"}).data(),
     true,
     {"// System: Integer", "// SysInit:", "", "implementation"}},
    // Commas between the items, a semicolon after the last.
    {"three units",
     unitOf().uses(0x64, {"A"}).uses(0x64, {"B"}).uses(0x64, {"D"}).data(),
     false,
     {"uses", "  A,", "  B,", "  D;", "", "implementation"}},
    // The comparison with System is exact: another case is an ordinary unit.
    {"system in another case",
     unitOf().uses(0x64, {"system"}).data(),
     false,
     {"uses", "  system;", "", "implementation"}},
    // The section comes from the tag, not from the interface bit of the name's flags.
    {"implementation unit with the interface bit",
     unitOf().uses(0x65, {"A", kInterfaceBit}).data(),
     false,
     {"implementation", "", "uses", "  A;", "", "end."}},
    // A unit that the compiler added (flag1 bit $80, as Types after a form unit's clause) is
    // no part of the source's clause; debug mode shows it as a comment.
    {"added by the compiler",
     unitOf().uses(0x64, {"A"}).uses(0x64, {"Types", 0x80}, {{0x66, "TPoint"}}).data(),
     false,
     {"uses", "  A;", "", "implementation"}},
    {"added by the compiler, debug",
     unitOf().uses(0x64, {"Types", 0x80}, {{0x66, "TPoint"}}).data(),
     true,
     {"// Types, added by the compiler: Types.TPoint", "", "implementation"}},
    // The implementation shows System in its clause.
    {"system in the implementation",
     unitOf().uses(0x65, {"System"}).data(),
     false,
     {"implementation", "", "uses", "  System;", "", "end."}},
};

TEST(UnitTextTest, UsesClauses) {
  for (const UsesCase &c : kUsesCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = c.records;
    bytes.push_back(0x61);
    const Lines lines = linesOf(bytes, c.debug);
    const auto interface = std::find(lines.begin(), lines.end(), "interface");
    ASSERT_GE(lines.end() - interface, 2 + static_cast<std::ptrdiff_t>(c.expected.size()));
    EXPECT_EQ(Lines(interface + 2, interface + 2 + c.expected.size()), c.expected);
  }
}

// The implementation section from its keyword to "end.".
Lines implementationOf(const Lines &lines) {
  const auto start = std::find(lines.begin(), lines.end(), "implementation");
  const auto end = std::find(start, lines.end(), "end.");
  return Lines(start, end == lines.end() ? end : end + 1);
}

// Routines named by the unit (U, from U.pas) and "Finalization" are the two section parts.
std::vector<std::uint8_t> unitWithRoutines(std::initializer_list<const char *> names) {
  UnitWriter w = unitOf();
  w.voidType();
  for (const char *name : names)
    w.routine({name}, {.resultType = 1}).routineEnd();
  return w.endOfUnit().data();
}

TEST(UnitTextTest, SectionPartsComeLastInPascalsOrder) {
  const Lines body = {"asm", "end;", ""};
  const auto part = [&](const char *heading) { return concat({heading}, body); };
  // The unit file may hold the finalization first and other routines after both.
  EXPECT_EQ(implementationOf(linesOf(unitWithRoutines({"Finalization", "U", "P"}), false)),
            concat(concat(concat({"implementation", ""}, part("procedure P;")),
                          concat(part("initialization"), part("finalization"))),
                   {"end."}));
  // A finalization part alone gets the empty initialization part that Pascal wants before it.
  EXPECT_EQ(
      implementationOf(linesOf(unitWithRoutines({"Finalization"}), false)),
      concat(concat({"implementation", "", "initialization", ""}, part("finalization")), {"end."}));
}

// System's built-in types and constants are records like its declared ones, but the
// symbol-information table gives them the line of the unit heading, the line of symbol 1
// (System: "1 System 0 0 [11]", "127 Integer 0 0 [11]", "417 RTLVersion 0 0 [53]"). Written,
// they read "Integer = Integer;", which no Pascal takes and no source holds.
TEST(UnitTextTest, TheCompilersOwnDeclarationsAreNoSource) {
  // Symbols 1 the flags record, 2 System, 3 its import Integer, 4 and 5 the declarations.
  UnitWriter w = unitOf();
  w.dcuFlags("U").uses(0x64, {"System"}, {{0x66, "Integer"}});
  w.typeDeclaration("Integer", kInterfaceBit, 1).typeDeclaration("TCount", kInterfaceBit, 1);
  w.symbolInfos(0, {{1, 0, 0, {11}}, {4, 0, 0, {11}}, {5, 0, 0, {20}}}).endOfUnit();
  const Lines plain = linesOf(w.data(), false);
  const auto interface = std::find(plain.begin(), plain.end(), "interface");
  ASSERT_GE(plain.end() - interface, 5);
  EXPECT_EQ(Lines(interface + 2, interface + 5), (Lines{"type", "  TCount = Integer;", ""}));
  const Lines debug = linesOf(w.data(), true);
  EXPECT_NE(std::find(debug.begin(), debug.end(),
                      "// declared by the compiler: Integer = System.Integer;"),
            debug.end());
}

// The main unit of a package (vclshlctrls: flags record ".vclshlctrls", source file
// vclshlctrls.dpk) is the package's source: its clause and the units it contains. Before, it
// was "unit .vclshlctrls;" with the compiler's entry routines, which no parser takes.
TEST(UnitTextTest, PackageMainUnitIsAPackage) {
  UnitWriter w;
  w.header().dcuFlags(".P").sourceFile("P.dpk").resourceFile("P.res", 1);
  w.uses(0x64, {"System"}).uses(0x64, {"SysInit"}).uses(0x65, {"UnitA"}).uses(0x65, {"UnitB"});
  w.endOfUnit();
  const Lines plain = linesOf(w.data(), false);
  const auto start = std::find(plain.begin(), plain.end(), "package P;");
  ASSERT_GE(plain.end() - start, 9);
  EXPECT_EQ(Lines(start, start + 9), (Lines{"package P;", "", "{$R P.res}", "", "contains",
                                            "  UnitA,", "  UnitB;", "", "end."}));
}

TEST(UnitTextTest, EmptyUnitShowsTheEmptyTables) {
  // No source file: the unit has no name; absent debug tables add nothing, not even a blank
  // line, and the empty symbol and type tables are one-line comments.
  const Lines body = {
      "// Delphi XE for Win32 (Codename FULCRUM)",
      "// File size: 0 bytes",
      "// Compiled at: 2011-03-04T10:20:30",
      "",
      "unit ;",
      "",
      "interface",
      "",
      "implementation",
      "",
      "end.",
      "",
      "{ Symbols(Index Name) }",
      "",
      "{ Types(Index Position DeclareName, DefineName) }",
  };
  EXPECT_EQ(linesOf(UnitWriter().header().endOfUnit().data(), true), concat(headerComment(), body));
}

TEST(UnitTextTest, SymbolTableSkipsUnnamedEntriesButKeepsTheirIndex) {
  // The additional record after the variable takes index 2 and has no name.
  const std::vector<std::uint8_t> bytes = UnitWriter()
                                              .header()
                                              .sourceFile("U.pas")
                                              .variable({"V"}, 0)
                                              .additional({0, 0, 0, 0, 0, 0, 0})
                                              .symbol({"S"}, 0)
                                              .endOfUnit()
                                              .data();
  const Lines table = {"{", "Symbols(Index Name)", "1 V", "3 S", "}"};
  const Lines lines = linesOf(bytes, true);
  const auto start = std::find(lines.begin(), lines.end(), table[1]);
  ASSERT_NE(start, lines.end());
  EXPECT_EQ(Lines(start - 1, start - 1 + table.size()), table);
}

// The numbering records are kept apart from the other annotations, by their offsets alone:
// the table still lists all of them in record order.
TEST(UnitTextTest, AnnotationsListNumberingRecordsInRecordOrder) {
  UnitWriter writer;
  writer.header().sourceFile("U.pas");
  const std::size_t first = writer.size();
  writer.numbering(8).symbol({"Far"}, 0);
  const std::size_t pair = writer.size();
  writer.valuePair(0x98, 4, 0x91);
  const std::size_t second = writer.size();
  writer.numbering(-1);
  const std::size_t third = writer.size();
  writer.numbering(-1).endOfUnit();
  const Lines table = {"{",
                       "Annotations(Position Record)",
                       fmt::format("${:X} numbering: 8", first),
                       fmt::format("${:X} record $98: 4, 145", pair),
                       fmt::format("${:X} numbering: -1", second),
                       fmt::format("${:X} numbering: -1", third),
                       "}"};
  const Lines lines = linesOf(writer.data(), true);
  const auto start = std::find(lines.begin(), lines.end(), table[1]);
  ASSERT_NE(start, lines.end());
  EXPECT_EQ(Lines(start - 1, start - 1 + table.size()), table);
}

TEST(UnitTextTest, DebugTablesInTheirOrder) {
  // Records in the opposite order of the output; empty tables show their headers only.
  const std::vector<std::uint8_t> bytes = UnitWriter()
                                              .header()
                                              .sourceFile("U.pas")
                                              .localVariables({})
                                              .symbolInfos(0, {})
                                              .structScopes({{1, 2, 3, 4, 5}})
                                              .lineRanges({})
                                              .codeLines({{7, 0x10}})
                                              .fixups({})
                                              .endOfUnit()
                                              .data();
  const Lines tables = {
      "{ Types(Index Position DeclareName, DefineName) }",
      "",
      "{ Fixups(CodeOffset: Flag SymbolIndex SymbolName) }",
      "",
      "{",
      "CodeLines(LineNo: CodeOffset)",
      "7: $00000010",
      "}",
      "",
      "{ LineRanges(StartLine LineCount: FileName) }",
      "",
      "{",
      "Type: Variable Offset LineStart, LineCount",
      "1: 2 3 4 5",
      "}",
      "",
      "{ Symbol Info: (SymbolIndex SymbolName Member Define [LineNos]) }",
      "",
      "{ Local Variables: (SymbolIndex SymbolName Offset StackFrame) }",
  };
  const Lines lines = linesOf(bytes, true);
  const auto types = std::find(lines.begin(), lines.end(), tables.front());
  EXPECT_EQ(Lines(types, lines.end()), tables);
  // Without debug the text ends at "end.".
  EXPECT_EQ(linesOf(bytes, false).back(), "end.");
}

// A long routine's listing goes to the output while it is made, never held whole: when the
// listing reaches the undecodable bytes at the end of 100 000 nops, most of its lines have
// been written already (held whole, only the header would have been). The routine has neither
// Self nor a frame, so nothing in it can be named: only names wait for the routine's end.
TEST(UnitTextTest, LongListingIsWrittenWhileItIsMade) {
  constexpr std::size_t kNops = 100000;
  std::vector<std::uint8_t> code(kNops + 2, 0x90);
  code[kNops] = code[kNops + 1] = 0xFF;
  UnitWriter writer;
  writer.header().sourceFile("Unit1.pas").voidType();
  writer.routine({"Long"}, {.codeSize = code.size(), .resultType = 1}).routineEnd();
  writer.codeBlock(code).endOfUnit();
  std::ostringstream out;
  std::vector<std::streamoff> writtenAtFailure;
  Settings settings = test::testSettings(false);
  settings.console = [&](std::string_view) { writtenAtFailure.push_back(out.tellp()); };
  test::ParsedUnit unit(writer.data(), settings);
  UnitText(*unit).write(out);
  ASSERT_EQ(writtenAtFailure.size(), 1u);
  // "@@00000000:\tnop" and a line feed for each of the nops.
  constexpr std::streamoff kListing = 16 * static_cast<std::streamoff>(kNops);
  EXPECT_GT(writtenAtFailure[0], kListing * 9 / 10);
  EXPECT_GT(static_cast<std::streamoff>(out.tellp()), kListing);
}

TEST(UnitTextTest, DecompiledAtShowsTheClockFraction) {
  Settings settings = test::testSettings(false);
  settings.clock = [] { return LocalDateTime{2026, 12, 20, 23, 59, 58, 1234500}; };
  const Lines lines =
      test::splitLines(test::convert(UnitWriter().header().endOfUnit().data(), settings).text);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[9], "Decompiled at: 2026-12-20T23:59:58.12345");
}

TEST(UnitTextTest, TimeStampsThatAreNoDateConvertWithTheirRawValue) {
  // The compiler's own library units carry $FFFFFFFF (month 15) in the header and in
  // source-file records; 0 is no date either.
  const Lines lines =
      linesOf(UnitWriter().header(0xFFFFFFFF).sourceFile("U.pas", 0, 0).endOfUnit().data(), true);
  for (const char *line : {"// Compiled at: unknown ($FFFFFFFF)",
                           "// 000 U.pas last modified at: unknown ($00000000)"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end());
  }
}

} // namespace
} // namespace unitrev
