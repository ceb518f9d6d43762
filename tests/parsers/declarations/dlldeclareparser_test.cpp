#include "parsers/declarations/dlldeclareparser.hpp"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/declarations/dllimportparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitsweep.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

UnitWriter unitStart() {
  UnitWriter writer;
  writer.header().dcuFlags("Flags"); // symbol 1
  return writer;
}

TEST(DllDeclareParserTest, RecordAndThenItsImportsTakeSymbolNumbers) {
  UnitWriter writer = unitStart();
  writer.dll("iphlpapi.dll", {{"SendARP"}, {"GetIfTable", 7, true, 0x1234}});
  writer.dll("kernel32.dll", {{"Sleep", 0, false, 3}}, true);
  writer.symbol({"After"}, 0);
  ParsedUnit unit(writer.endOfUnit().data());
  const char *const names[] = {"Flags",        "iphlpapi.dll", "SendARP", "GetIfTable",
                               "kernel32.dll", "Sleep",        "After"};
  ASSERT_EQ(unit->symbols.highest(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(unit->symbolName(i + 1), names[i]) << "symbol " << i + 1;
  // They join no other list: nothing of theirs is a declaration or a type.
  EXPECT_TRUE(unit->declarations.empty());
  EXPECT_TRUE(unit->types.empty());

  const auto *plain = dynamic_cast<const DllDeclareParser *>(unit->symbols.find(2));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->delayed());
  ASSERT_EQ(plain->imports.size(), 2u);
  EXPECT_EQ(plain->imports[0]->owner, plain);
  EXPECT_EQ(plain->imports[0]->extraTag, 0);
  EXPECT_EQ(plain->imports[1]->stamp, 7u);
  EXPECT_EQ(plain->imports[1]->extraTag, 0x9F);
  EXPECT_EQ(plain->imports[1]->extraValue, 0x1234u);
  EXPECT_EQ(plain->imports[1]->debugFields(), "stamp: $7, extra: $1234");

  const auto *delayed = dynamic_cast<const DllDeclareParser *>(unit->symbols.find(5));
  ASSERT_NE(delayed, nullptr);
  EXPECT_TRUE(delayed->delayed());
  ASSERT_EQ(delayed->imports.size(), 1u);
  EXPECT_NE(dynamic_cast<const DelayedImportParser *>(delayed->imports[0]), nullptr);
  const auto *delayedImport = dynamic_cast<const DelayedImportParser *>(delayed->imports[0]);
  ASSERT_NE(delayedImport, nullptr);
  EXPECT_EQ(delayedImport->routineSymbol, 3u);
  EXPECT_EQ(delayedImport->debugFields(), "stamp: $0, routine: 3");
}

// A delayed import names the number of the routine that the compiler makes for it, which a
// 0x9E gives later: "$thunk_Name" (three values and its 9E FE, no sub-records) for a routine,
// the loader for the import named like the DLL. Guards against numbers given twice, against
// the thunk read as a routine of six values, and against writing the compiler's routines as
// declarations (the loader, named like an import, would also pass for an external routine).
TEST(DllDeclareParserTest, DelayedImportsReserveTheNumbersOfTheCompilersRoutines) {
  UnitWriter writer = unitStart();
  writer.voidType(); // type 1
  // DLL 2; MessageBoxA 3 keeps 4 for its thunk; the import user32.dll 5 keeps 6 for the loader.
  writer.dll("user32.dll", {{"MessageBoxA", 0, false, 4}, {"user32.dll", 0, false, 6}}, true);
  writer.symbol({"After"}, 0);                                                 // 7
  writer.routine({"MessageBoxA", 0x40, 0x40}, {.value3 = 1, .resultType = 1}); // 8
  writer.routineEnd().numbering(6);
  writer.routine({"user32.dll", 0x40, 0x40}, {.value3 = 1, .resultType = 1}); // 6
  writer.routineEnd().numbering(4);
  writer.u8(0x28).nameFlags({"$thunk_MessageBoxA", 0x40, 0x40}).packedUInt(0).packedUInt(0);
  writer.packedUInt(1).numbering(-1); // 4
  writer.symbol({"Last"}, 0);         // 9
  const std::vector<std::uint8_t> bytes = writer.endOfUnit().data();

  ParsedUnit unit(bytes);
  const char *const names[] = {"Flags",      "user32.dll", "MessageBoxA", "$thunk_MessageBoxA",
                               "user32.dll", "user32.dll", "After",       "MessageBoxA",
                               "Last"};
  ASSERT_EQ(unit->symbols.count(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(unit->symbolName(i + 1), names[i]) << "symbol " << i + 1;
  EXPECT_EQ(unit->reservedBy(4), unit->symbols.find(3));
  EXPECT_EQ(unit->reservedBy(6), unit->symbols.find(5));

  const std::string plain = test::convert(bytes, test::testSettings(false)).text;
  EXPECT_NE(plain.find("procedure MessageBoxA; external 'user32.dll' delayed;"), std::string::npos)
      << plain;
  EXPECT_EQ(plain.find("$thunk_"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("procedure user32.dll"), std::string::npos) << plain;

  const std::string debug = test::convert(bytes).text;
  EXPECT_NE(debug.find("// delayed-import helper $thunk_MessageBoxA of the import MessageBoxA: "
                       "flag1: $40, flag2: $40, flag3: $0, hash: $0, values: 0, 0, 1, 0x9E -1"),
            std::string::npos)
      << debug;
  EXPECT_NE(debug.find("// delayed-import helper user32.dll of the import user32.dll"),
            std::string::npos)
      << debug;
}

// DwmApi of the Delphi library imports 26 routines `delayed`; the compiler made a thunk for
// each and a loader for the DLL, none of which the source declares.
TEST(DllDeclareParserTest, DelayedImportsOfTheLibrary) {
  const std::filesystem::path file = std::filesystem::path(UNITREV_LIBRARY_DIR) / "DwmApi.dcu";
  if (!std::filesystem::exists(file))
    GTEST_SKIP() << "no unit " << file;
  const std::string text =
      test::convert(test::readFileBytes(file), test::testSettings(false)).text;
  EXPECT_NE(text.find("function DwmIsCompositionEnabled(var pfEnabled: Windows.BOOL): HRESULT; "
                      "stdcall; external 'DWMAPI.DLL' delayed;"),
            std::string::npos);
  std::size_t delayed = 0;
  for (std::size_t at = text.find(" delayed;"); at != std::string::npos;
       at = text.find(" delayed;", at + 1))
    ++delayed;
  EXPECT_EQ(delayed, 26u);
  EXPECT_EQ(text.find("$thunk_"), std::string::npos);
  EXPECT_EQ(text.find("DWMAPI.DLL;"), std::string::npos);
}

struct BadCase {
  const char *what;
  std::vector<std::uint8_t> body; // after the tag byte 'h'
  std::string message;            // with {} for the offset of the body's first byte
};

const BadCase kBadCases[] = {
    // A byte that is neither an import sub-tag nor the end is refused, not taken for the end.
    {"unknown sub-tag",
     {3, 'a', '.', 'd', 0, 0, 0, 0, 0, 0, 0x66},
     "Unknown DLL import: $66@${:X} in the DLL record 'a.d'"},
    // The six values are read whole.
    {"cut in the values", {3, 'a', '.', 'd', 0, 0, 0}, "Unit data ends early"},
    // A cut import stamp.
    {"cut import",
     {3, 'a', '.', 'd', 0, 0, 0, 0, 0, 0, 0x67, 1, 'X', 0, 0},
     "Unit data ends early"},
    // No end byte after the last import.
    {"no end",
     {3, 'a', '.', 'd', 0, 0, 0, 0, 0, 0, 0x67, 1, 'X', 0, 0, 0, 0},
     "Unit data ends early"},
};

TEST(DllDeclareParserTest, BadRecordsFailWithTheirPlace) {
  for (const BadCase &c : kBadCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    const std::size_t bodyStart = writer.size() + 1;
    writer.u8(0x68).bytes(c.body);
    const std::string error = test::parseError(writer.data());
    const std::string expected =
        c.message.find("{") != std::string::npos
            ? fmt::format(fmt::runtime(c.message), bodyStart + c.body.size() - 1)
            : c.message;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

} // namespace
} // namespace unitrev
