/*
 * Places a special variable between an import and an ordinary variable, and checks that it takes a
 * symbol number but joins neither the declarations nor the block owners.
 */
#include "parsers/declarations/specialvariabledeclareparser.hpp"

#include <gtest/gtest.h>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

TEST(SpecialVariableDeclareParserTest, IsASymbolOnly) {
  UnitWriter writer;
  writer.header()
      .uses(0x64, {"System"}, {{'f', "Integer"}})
      .specialVariable({"S", 0x40}, 1, 12)
      .u8('j')
      .variable({"X", 0x40}, 1);
  ParsedUnit unit(writer.endOfUnit().data());
  // Neither a declaration nor a block owner, but numbered: System 1, Integer 2, S 3.
  ASSERT_EQ(unit->declarations.size(), 1u);
  // The single entry is X.
  EXPECT_EQ(unit->blockOwners.size(), 1u);
  // The index counts from 0, so 2 is symbol number 3.
  const auto *special = dynamic_cast<const SpecialVariableDeclareParser *>(unit->symbols.at(2));
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->name, "S");
  EXPECT_EQ(special->offset, 12);
  EXPECT_EQ(unit->symbolName(4), "X");
}

} // namespace
} // namespace unitrev
