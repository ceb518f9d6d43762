#include "parsers/types/recorddefineparser.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Fields of a record take symbol numbers in order; the record is written, for now, as an
// empty record with the number of its members.
TEST(RecordDefineParserTest, DeclarationAndFields) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Double"}}).recordType(16);
  writer.fieldMember("X", 1, 1, 0).memberInfo(3, 2).fieldMember("Y", 1, 1, 8).memberInfo(4, 2);
  writer.u8(0x63).typeDeclaration("TPoint2", 0x40, 2).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const auto *type = dynamic_cast<RecordDefineParser *>(unit->typeAt(2));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->endValue, 4041u);
  EXPECT_EQ(type->members.size(), 2u);
  EXPECT_EQ(unit->symbolName(4), "Y");
  EXPECT_EQ(unit->declarations.at(0)->text().lines(),
            std::vector<std::string>{"TPoint2 = record end; // record with 2 members"});
}

} // namespace
} // namespace unitrev
