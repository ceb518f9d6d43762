#include "parsers/types/stringdefineparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/types/typeparameterdefineparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// The type records that System holds for the language's own types, and an AnsiString with a
// code page as any unit declares it (IBSQL.dcu $7661: UNICODE_FSSString, 65001). Each was an
// unknown command; each case also reads the record after it, so a value too many or too few
// shows.
TEST(StringDefineParserTest, TypeRecordsOfTheLanguagesOwnTypes) {
  struct TypeCase {
    const char *what;
    std::uint8_t tag;
    std::uint64_t size;
    std::vector<std::uint64_t> values;
    const char *line;
  };
  const TypeCase cases[] = {
      {"AnsiString with a code page", 0x52, 4, {1, 138, 139, 65001}, "TName = AnsiString(65001);"},
      {"System's AnsiString", 0x52, 4, {1, 378, 2, 0}, "TName = AnsiString;"},
      {"UnicodeString", 0x5B, 4, {1, 376, 3, 0}, "TName = UnicodeString;"},
      {"WideString", 0x55, 4, {1, 377, 3, 0}, "TName = WideString;"},
      {"Variant", 0x53, 16, {0}, "TName = Variant;"},
      {"OleVariant", 0x53, 16, {1}, "TName = OleVariant;"},
      {"Text", 0x50, 720, {}, "TName = Text;"},
  };
  for (const TypeCase &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer;
    writer.header().valuesType(c.tag, c.size, c.values).typeDeclaration("TName", 0x40, 1);
    writer.typeDeclaration("TNext", 0x40, 1).endOfUnit();
    ParsedUnit unit(writer.data(), test::testSettings(false));
    ASSERT_EQ(unit->declarations.size(), 2u);
    EXPECT_EQ(unit->declarations[0]->text().lines(), std::vector<std::string>{c.line});
    const auto *type = dynamic_cast<const TypeDefineParser *>(unit->typeAt(1));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->size, c.size);
  }
}

TEST(StringDefineParserTest, DebugModeShowsTheValues) {
  UnitWriter writer;
  writer.header().valuesType(0x52, 4, {1, 138, 139, 932}).typeDeclaration("SJIS", 0x40, 1);
  ParsedUnit unit(writer.endOfUnit().data());
  const auto *type = dynamic_cast<const StringDefineParser *>(unit->typeAt(1));
  ASSERT_NE(type, nullptr);
  DcuStringArray lines;
  type->writeDebugLines(lines);
  EXPECT_EQ(lines.lines(),
            std::vector<std::string>{"// AnsiString type: dataSize: $0, size: 4, extra: $0, "
                                     "dataOffset: $0, values: 1 138 139, code page: 932"});
}

// 'Y' holds a counted list of values (DSAzureBlob.dcu $328A3 `59 00 02 49 4E 00 02 EE 00`):
// read as two values, the list's last value was taken for the next record's tag.
TEST(StringDefineParserTest, TypeYHoldsACountedList) {
  for (const std::vector<std::uint64_t> &values :
       {std::vector<std::uint64_t>{0, 0}, std::vector<std::uint64_t>{1, 119, 0},
        std::vector<std::uint64_t>{3, 1, 2, 3, 9}}) {
    SCOPED_TRACE(values.size());
    UnitWriter writer;
    writer.header().valuesType(0x59, 1, values).typeDeclaration("TNext", 0x40, 1).endOfUnit();
    ParsedUnit unit(writer.data());
    const auto *type = dynamic_cast<const TypeParameterDefineParser *>(unit->typeAt(1));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->constraintTypes.size(), values.front());
    EXPECT_EQ(type->flags, values.back());
    EXPECT_EQ(unit->declarations.size(), 1u);
  }
}

} // namespace
} // namespace unitrev
