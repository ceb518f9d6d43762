#include "parsers/declarations/dlldeclareparser.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/declarations/dllimportparser.hpp"
#include "support/parsedunit.hpp"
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
  ASSERT_EQ(unit->symbols.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(unit->symbolName(i + 1), names[i]) << "symbol " << i + 1;
  // They join no other list: nothing of theirs is a declaration or a type.
  EXPECT_TRUE(unit->declarations.empty());
  EXPECT_TRUE(unit->types.empty());

  const auto *plain = dynamic_cast<const DllDeclareParser *>(unit->symbols[1]);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->delayed());
  ASSERT_EQ(plain->imports.size(), 2u);
  EXPECT_EQ(plain->imports[0]->owner, plain);
  EXPECT_EQ(plain->imports[0]->extraTag, 0);
  EXPECT_EQ(plain->imports[1]->stamp, 7u);
  EXPECT_EQ(plain->imports[1]->extraTag, 0x9F);
  EXPECT_EQ(plain->imports[1]->extraValue, 0x1234u);
  EXPECT_EQ(plain->imports[1]->debugFields(), "stamp: $7, extra: $1234");

  const auto *delayed = dynamic_cast<const DllDeclareParser *>(unit->symbols[4]);
  ASSERT_NE(delayed, nullptr);
  EXPECT_TRUE(delayed->delayed());
  ASSERT_EQ(delayed->imports.size(), 1u);
  EXPECT_NE(dynamic_cast<const DelayedImportParser *>(delayed->imports[0]), nullptr);
  EXPECT_EQ(delayed->imports[0]->extraValue, 3u);
  EXPECT_EQ(delayed->imports[0]->debugFields(), "stamp: $0, value: $3");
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
