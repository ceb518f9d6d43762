#include "parsers/types/pointerdefineparser.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/booleandefineparser.hpp"
#include "parsers/types/floatdefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// The simple type records: each takes one type number, consumes its whole body (the '*' after
// it is read as the next record) and gives its text to the declaration that names it.
TEST(PointerDefineParserTest, SimpleTypesAreNumberedAndWritten) {
  struct SimpleCase {
    const char *fault;
    UnitWriter types; // types 2 and on, after the import type 1 "TTarget"
    std::uint64_t index;
    const char *line;
  };
  const SimpleCase cases[] = {
      {"pointer to a named type", UnitWriter().pointerType(1), 2, "PName = ^TTarget;"},
      // Index 0 never resolves; the text must not fail.
      {"pointer to nothing", UnitWriter().pointerType(0), 2, "PName = ^Unknown;"},
      // The type data size of a pointer is its RTTI; it must not change the text.
      {"pointer with type data", UnitWriter().pointerType(1, 23), 2, "PName = ^TTarget;"},
      // A dynamic array names a zero-length array record of its element type.
      {"dynamic array", UnitWriter().range('D', 0, -1).arrayType(2, 1).dynamicArrayType(3, 51), 4,
       "PName = array of TTarget;"},
      // A 'G' without body but with type data is a class reference, not a class.
      {"class reference", UnitWriter().classType(1, 0, 21), 2, "PName = class of TTarget;"},
      // Without body and type data it is the metaclass of a class of another unit.
      {"metaclass of an imported class", UnitWriter().classType(1, 0), 2,
       "PName = class of TTarget;"},
      // Every Boolean-like record of real units is the one-byte range 0 .. 1 naming itself.
      {"Boolean-like range", UnitWriter().booleanType(2), 2, "PName = Boolean;"},
      {"4-byte float", UnitWriter().floatType(4, 1), 2, "PName = Single;"},
      {"10-byte float", UnitWriter().floatType(10, 3), 2, "PName = Extended;"},
      // Double, Comp and Currency share the size; the kind tells them apart (System.dcu's own
      // records, under their names: Double kind 2, Comp 4, Currency 5).
      {"8-byte float of kind 5", UnitWriter().floatType(8, 5), 2, "PName = Currency;"},
      {"8-byte float of kind 2", UnitWriter().floatType(8, 2), 2, "PName = Double;"},
      {"8-byte float of kind 4", UnitWriter().floatType(8, 4), 2, "PName = Comp;"},
      // A size that is not the kind's is no known type: no guess.
      {"kind and size disagree", UnitWriter().floatType(4, 2), 2, "PName = Unknown;"},
  };
  for (const SimpleCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer;
    writer.header().uses('d', {"System"}, {{'f', "TTarget"}});
    writer.bytes(c.types.data()).typeDeclaration("PName", 0x40, c.index).endOfUnit();
    ParsedUnit unit(writer.data());
    // Every type record takes one type number.
    ASSERT_EQ(unit->types.size(), c.index);
    const auto *declaration = dynamic_cast<TypeDeclareParser *>(unit->declarations.at(0));
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->text().lines().at(0), c.line);
  }
}

// Debug mode adds one comment line with the raw fields; plain mode writes the line alone.
TEST(PointerDefineParserTest, RawFieldsOnlyInDebugMode) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "TTarget"}});
  writer.pointerType(1, 23).typeDeclaration("PName", 0x40, 2).endOfUnit();
  ParsedUnit debug(writer.data());
  EXPECT_EQ(debug->declarations.at(0)->text().lines(),
            (std::vector<std::string>{
                "PName = ^TTarget;",
                "// pointer: dataSize: $17, size: 4, extra: $0, dataOffset: $0, base type index: "
                "1, extra1: 0"}));
  ParsedUnit plain(writer.data(), test::testSettings(false));
  EXPECT_EQ(plain->declarations.at(0)->text().lines(),
            std::vector<std::string>{"PName = ^TTarget;"});
}

// A pointer read up to its last value only: the next record would start inside it.
TEST(PointerDefineParserTest, TruncatedRecordFails) {
  UnitWriter writer;
  writer.header().u8(0x45).packedUInt(0).packedUInt(4).packedUInt(0).packedUInt(0).packedUInt(1);
  EXPECT_NE(test::parseError(writer.data()).find("Unit data ends early"), std::string::npos);
}

} // namespace
} // namespace unitrev
