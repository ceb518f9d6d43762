/*
 * Builds small units in memory with UnitWriter, parses them through ParsedUnit and inspects the
 * import records held by the unit's uses entries. The cases cover how an import's name is joined
 * to its unit's name, the optional value after its stamp, and the position it reports.
 */
#include "parsers/declarations/importbaseparser.hpp"

#include <gtest/gtest.h>

#include "parsers/declarations/useparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

TEST(ImportBaseParserTest, NamesAreQualifiedWithTheirUnit) {
  const struct {
    const char *unit;
    const char *name;
    const char *qualified;
  } cases[] = {
      // System and SysInit names are used bare...
      {"System", "Integer", "Integer"},
      {"SysInit", "TlsIndex", "TlsIndex"},
      // ...but not their compiler helpers.
      {"System", "@HandleFinally", "System.@HandleFinally"},
      {"SysInit", "@InitExe", "SysInit.@InitExe"},
      // Every other unit qualifies.
      {"Classes", "TStrings", "Classes.TStrings"},
      // The comparison is case-sensitive.
      {"system", "Integer", "system.Integer"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.qualified);
    UnitWriter writer;
    // A new writer and a new parse for each case keep the import at index 0 of the first uses
    // record.
    writer.header().uses(0x64, {c.unit}, {{'g', c.name}});
    ParsedUnit unit(writer.endOfUnit().data());
    EXPECT_EQ(unit->uses.at(0)->imports.at(0)->name, c.qualified);
  }
}

TEST(ImportBaseParserTest, OptionalExtension) {
  UnitWriter writer;
  writer.header().uses(0x64, {"Bar"},
                       {{'f', "Foo", 0x11223344, true, 1},
                        // Without the 0x9F the next byte is the next sub-tag.
                        {'g', "Baz", 5}});
  ParsedUnit unit(writer.endOfUnit().data());
  const auto &imports = unit->uses.at(0)->imports;
  ASSERT_EQ(imports.size(), 2u);
  EXPECT_EQ(imports[0]->stamp, 0x11223344u);
  EXPECT_EQ(imports[0]->extraTag, 0x9F);
  EXPECT_EQ(imports[0]->extraValue, 1u);
  EXPECT_EQ(imports[1]->stamp, 5u);
  // With no extension both fields stay zero, so extraTag tells an absent extension from one whose
  // value is 0.
  EXPECT_EQ(imports[1]->extraTag, 0);
  EXPECT_EQ(imports[1]->extraValue, 0u);
}

TEST(ImportBaseParserTest, PositionIsTheSubTag) {
  UnitWriter writer;
  writer.header().u8(0x64).nameFlags("Bar", 0);
  // The size at this point is the offset of the next byte written, the import's 'f', so the
  // expected position is neither the 0x64 of the uses record nor the start of the import's name.
  const std::size_t subTag = writer.size();
  writer.importItem({'f', "Foo"}).u8('c');
  ParsedUnit unit(writer.endOfUnit().data());
  EXPECT_EQ(unit->uses.at(0)->imports.at(0)->recordPosition(), subTag);
}

} // namespace
} // namespace unitrev
