#include "parsers/types/proceduredefineparser.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Types: 1 TObject, 2 Integer, 3 Void, 4 the procedural type. Symbols: 1 System, 2 TObject,
// 3 Integer, then the parameters, then the declaration.
std::vector<std::uint8_t> procedureUnit(const UnitWriter &type) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "TObject"}, {'f', "Integer"}}).voidType();
  writer.bytes(type.data()).typeDeclaration("TEvent", 0x40, 4).endOfUnit();
  return writer.data();
}

TEST(ProcedureDefineParserTest, HeadingTexts) {
  struct TextCase {
    const char *fault;
    UnitWriter type;
    const char *line;
  };
  const TextCase cases[] = {
      // Size 8 is a method pointer; the void result makes a procedure.
      {"method pointer", UnitWriter().procedureType(8, 3).param({"Sender", 0x33}, 1).u8(0x63),
       "TEvent = procedure(Sender: TObject) of object;"},
      {"plain function without parameters", UnitWriter().procedureType(4, 2).u8(0x63),
       "TEvent = function: Integer;"},
      // The 'k' trailer after a parameter belongs to the list, not to the next record.
      {"var and const parameters, stdcall",
       UnitWriter()
           .procedureType(4, 2, 0x83)
           .varParam({"Key", 0x33}, 2)
           .u8(0x6B)
           .param({"Count", 0x31}, 2)
           .u8(0x63),
       "TEvent = function(var Key: Integer; const Count: Integer): Integer; stdcall;"},
      // The 'j' before the parameters is optional.
      {"no marker", UnitWriter().procedureType(8, 3, 0, false).u8(0x63),
       "TEvent = procedure of object;"},
      {"out parameter", UnitWriter().procedureType(4, 3).varParam({"Value", 0xB3}, 2).u8(0x63),
       "TEvent = procedure(out Value: Integer);"},
      // A parameter of the void type is untyped in Pascal: no ": Void" after its name.
      {"untyped parameters",
       UnitWriter()
           .procedureType(4, 3)
           .varParam({"Obj", 0xB3}, 3)
           .varParam({"Data", 0x31}, 3)
           .varParam({"Buffer", 0x33}, 3)
           .u8(0x63),
       "TEvent = procedure(out Obj; const Data; var Buffer);"},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.fault);
    ParsedUnit unit(procedureUnit(c.type), test::testSettings(false));
    const auto *declaration = dynamic_cast<TypeDeclareParser *>(unit->declarations.at(0));
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->text().lines(), std::vector<std::string>{c.line});
  }
}

// The parameters take symbol numbers in record order, before the declaration after the type.
TEST(ProcedureDefineParserTest, ParametersTakeSymbolNumbers) {
  ParsedUnit unit(procedureUnit(UnitWriter()
                                    .procedureType(8, 3)
                                    .param({"Sender", 0x33}, 1)
                                    .varParam({"Key", 0x33}, 2)
                                    .u8(0x63)));
  const auto *type = dynamic_cast<ProcedureDefineParser *>(unit->typeAt(4));
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->params.size(), 2u);
  ASSERT_EQ(unit->symbols.highest(), 6u);
  EXPECT_EQ(unit->symbols.find(4), type->params[0]);
  EXPECT_EQ(unit->symbols.find(5), type->params[1]);
  EXPECT_EQ(unit->symbolName(6), "TEvent");
  EXPECT_TRUE(type->hasMarker);
  EXPECT_TRUE(type->isMethodPointer());
}

// A byte that is no parameter record inside the list is refused, naming it and its offset.
TEST(ProcedureDefineParserTest, UnknownRecordInTheListIsRefused) {
  UnitWriter writer;
  writer.header().procedureType(4, 0);
  writer.u8(0x47).u8(0x63);
  EXPECT_NE(test::parseError(writer.data()).find("Unknown command: $47@$"), std::string::npos);
}

} // namespace
} // namespace unitrev
