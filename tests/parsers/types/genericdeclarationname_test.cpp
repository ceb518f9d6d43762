#include "parsers/types/genericdeclarationname.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/typeparameterdefineparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// A unit U that declares TBox<T: class> = class(TInterfacedObject) with a field of type T,
// a method Get: T and its implementation, a routine Make<U>: U with a type parameter of its
// own, and the open instance "{U}TBox<T>" the compiler adds.
// Symbols: 1 flags, 2 System, 3 TObject, 4 Integer, 5 TInterfacedObject, 6 T, 7 .TBox`1,
// 8 TBox`1, 9 FItem, 10 Get, 11 TBox`1.Get, 12 its Self, 13 Make, 14 U, 15 the instance.
// Types: 1 TObject, 2 Integer, 3 TInterfacedObject, 4 'Y' of T, 5 'G', 6 'F', 7 'Y' of U.
UnitWriter genericUnit(std::uint64_t contextSymbol = 6) {
  UnitWriter writer;
  writer.header().dcuFlags("U").sourceFile("U.pas");
  writer.uses('d', {"System"}, {{'f', "TObject"}, {'f', "Integer"}, {'f', "TInterfacedObject"}});
  writer.genericParameters({{"T", 4}});
  writer.typeParameter(6, {}, 0x04); // the class constraint
  writer.classSymbol({".TBox`1"}, 5).typeDeclaration("TBox`1", 0x40, 6);
  writer.classType(6, 0).classBody({.parentType = 3, .instanceSize = 8, .vmtSymbol = 7});
  writer.fieldMember("FItem", 0, 4, 4).memberInfo(9, 6);
  writer.methodMember(0x2E, "Get", 0, -12, 11, 0x2700).memberInfo(10, 6);
  // The context after the class body names its parameter list by its first parameter.
  writer.u8(0x63).genericContext(contextSymbol);
  writer.routine({"TBox`1.Get"}, {.resultType = 4, .value6 = 6}).param({"Self"}, 6).routineEnd();
  writer.routine({"Make", 0x40}, {.resultType = 7}).u8(0xA5);
  writer.genericParameters({{"U", 7}}).routineEnd();
  writer.typeParameter(14);
  writer.typeDeclaration("{U}TBox<T>", 0, 6);
  return writer.endOfUnit();
}

bool hasLine(const std::vector<std::string> &lines, const std::string &line) {
  return std::ranges::find(lines, line) != lines.end();
}

// Before, the generic came out as "TBox`1 = class" with a field of type Unknown, its
// implementation as "function TBox`1.Get: Unknown;", Make without its <U>, and the open
// instance declared under its braced name.
TEST(GenericDeclarationNameTest, AUnitsOwnGenericsAreWrittenWithTheirParameters) {
  const std::vector<std::string> lines =
      test::splitLines(test::convert(genericUnit().data(), test::testSettings(false)).text);
  for (const char *expected :
       {"  TBox<T: class> = class(TInterfacedObject)", "    FItem: T;", "    function Get: T;",
        "function Make<U>: U;", "function TBox<T>.Get: T;"}) {
    SCOPED_TRACE(expected);
    EXPECT_TRUE(hasLine(lines, expected));
  }
  for (const std::string &line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find('`'), std::string::npos);
    EXPECT_EQ(line.find("{U}"), std::string::npos);
    EXPECT_EQ(line.find("Unknown"), std::string::npos);
  }
}

// A context that names no parameter list, or one too short for the arity, leaves the
// compiler's name: the unit does not tell the parameters.
TEST(GenericDeclarationNameTest, AnArityTheListDoesNotCoverKeepsTheName) {
  for (const std::uint64_t context : {std::uint64_t{0}, std::uint64_t{99}}) {
    SCOPED_TRACE(context);
    const std::vector<std::string> lines = test::splitLines(
        test::convert(genericUnit(context).data(), test::testSettings(false)).text);
    EXPECT_TRUE(hasLine(lines, "  TBox`1 = class(TInterfacedObject)"));
  }
}

TEST(GenericDeclarationNameTest, TypeParameterRecordsNameTheirParameter) {
  ParsedUnit unit(genericUnit().data());
  const auto *type = dynamic_cast<const TypeParameterDefineParser *>(unit->typeAt(4));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->definitionText(), "T");
  EXPECT_EQ(type->constraintText(), "class");
  EXPECT_EQ(unit->typeName(6), "TBox<T>");
}

// The constraint types follow the keyword, in record order; flags whose keyword is not known
// write none.
TEST(GenericDeclarationNameTest, ConstraintsOfTheParameterTypes) {
  const struct {
    std::vector<std::uint64_t> types;
    std::uint64_t flags;
    const char *constraint;
  } cases[] = {
      {{}, 0, ""},
      {{}, 0x04, "class"},
      {{3}, 0, "TInterfacedObject"},
      {{3, 2}, 0x04, "class, TInterfacedObject, Integer"},
      {{}, 0x100, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.constraint);
    UnitWriter writer;
    writer.header().uses('d', {"System"},
                         {{'f', "TObject"}, {'f', "Integer"}, {'f', "TInterfacedObject"}});
    writer.genericParameters({{"T", 4}}).typeParameter(5, c.types, c.flags).endOfUnit();
    ParsedUnit unit(writer.data());
    const auto *type = dynamic_cast<const TypeParameterDefineParser *>(unit->typeAt(4));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->definitionText(), "T");
    EXPECT_EQ(type->constraintText(), c.constraint);
  }
}

} // namespace
} // namespace unitrev
