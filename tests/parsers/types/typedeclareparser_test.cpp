#include "parsers/types/typedeclareparser.hpp"

#include <cstdint>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

TypeDeclareParser *declarationAt(ParsedUnit &unit, std::size_t position) {
  return dynamic_cast<TypeDeclareParser *>(unit->declarations.at(position));
}

// Types re-declares System's pointer types under their own names (PLongint = System.PLongint):
// the bare name of the import would name the declaration itself, which Free Pascal rejected
// in the output of Types ("PLongint = PLongInt;"); Pascal ignores the case of names.
TEST(TypeDeclareParserTest, ImportOfItsOwnNameKeepsItsUnit) {
  UnitWriter writer;
  writer.header()
      .uses('d', {"System"}, {{'f', "PLongInt"}, {'f', "PByte"}}) // types 1, 2
      .uses('d', {"Windows"}, {{'f', "TPoint"}})                  // type 3
      .typeDeclaration("PLongint", 0x40, 1)
      .typeDeclaration("PByteAlias", 0x40, 2)
      .typeDeclaration("TPoint", 0x40, 3);
  ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
  const std::vector<std::string> expected[] = {
      {"PLongint = System.PLongInt;"},
      {"PByteAlias = PByte;"},
      // Imports of other units carry their unit already.
      {"TPoint = Windows.TPoint;"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(declarationAt(unit, i)->text().lines(), expected[i]);
}

TEST(TypeDeclareParserTest, TextNamesTheDefinition) {
  UnitWriter writer;
  writer.header()
      .uses('d', {"System"}, {{'f', "Integer"}}) // type 1
      .enumType(2, 0, 2, 4)                      // type 2
      .typeDeclaration("TColor", 0x40, 2)
      .typeDeclaration("TMyInt", 0x40, 1)
      .typeDeclaration("TNothing", 0x40, 0);
  ParsedUnit unit(writer.endOfUnit().data());
  dynamic_cast<EnumDefineParser &>(*unit->typeAt(2)).members = {"Red", "Green", "Blue"};

  struct TextCase {
    const char *fault;
    std::size_t declaration;
    bool scoped;
    std::vector<std::string> lines;
  };
  const TextCase cases[] = {
      {"enumeration written in full", 0, false, {"TColor = (Red, Green, Blue);"}},
      // The directives frame the one declaration, not the section.
      {"scoped enumeration framed by directives",
       0,
       true,
       {"{$SCOPEDENUMS ON}", "TColor = (Red, Green, Blue);", "{$SCOPEDENUMS OFF}"}},
      {"imported type by its name", 1, false, {"TMyInt = Integer;"}},
      // Index 0 never resolves.
      {"type index naming nothing", 2, false, {"TNothing = Unknown;"}},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.fault);
    TypeDeclareParser *declaration = declarationAt(unit, c.declaration);
    ASSERT_NE(declaration, nullptr);
    declaration->scoped = c.scoped;
    const DcuStringArray text = declaration->text();
    EXPECT_EQ(text.contentType(), ContentType::Type);
    EXPECT_EQ(text.lines(), c.lines);
    EXPECT_EQ(declaration->interfaceText().lines(), c.lines);
    EXPECT_EQ(declaration->implementationText().lines(), c.lines);
  }
}

TEST(TypeDeclareParserTest, MarkerByteAfterTheTypeIndex) {
  struct MarkerCase {
    const char *fault;
    bool withK;
    bool more; // another record follows
  };
  const MarkerCase cases[] = {
      // An unconsumed marker would be read as the unknown tag 0x6B.
      {"marker consumed", true, true},
      // A consumed tag would lose the next record.
      {"next tag left alone", false, true},
      // Looking for the marker must not read past the data.
      {"declaration at the end of the data", false, false},
  };
  for (const MarkerCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer;
    writer.header().voidType().typeDeclaration("TVoid", 0x02, 1, c.withK);
    if (c.more)
      writer.voidType();
    ParsedUnit unit(writer.endOfUnit().data());
    ASSERT_EQ(unit->declarations.size(), 1u);
    EXPECT_EQ(unit->types.size(), c.more ? 2u : 1u);
    const TypeDeclareParser *declaration = declarationAt(unit, 0);
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->name, "TVoid");
    EXPECT_EQ(declaration->flag1, 0x02u);
    EXPECT_EQ(declaration->typeIndex, 1u);
    EXPECT_FALSE(declaration->scoped);
    EXPECT_EQ(declaration->sectionMask(), kImplementation);
    // A declaration is also a block owner and a symbol.
    EXPECT_EQ(unit->blockOwners, unit->declarations);
    EXPECT_EQ(unit->symbolName(1), "TVoid");
  }
}

TEST(TypeDeclareParserTest, HiddenNameStillNamesTheType) {
  struct NameCase {
    const char *fault;
    const char *name;
    std::uint32_t sectionMask;
    const char *typeName;
  };
  const NameCase cases[] = {
      {"visible name used for the type", "TDigit", kInterface, "TDigit"},
      // Compiler-made names are no names to write the type by.
      {"name starting with a point", ".1", kNoSection, "0 .. 9"},
      {"name starting with a colon", ":TDigit", kNoSection, "0 .. 9"},
  };
  for (const NameCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer;
    writer.header().range('D', 0, 9).setType(1).typeDeclaration(c.name, 0x40, 1).endOfUnit();
    ParsedUnit unit(writer.data());
    const auto &definition = dynamic_cast<const TypeDefineParser &>(*unit->typeAt(1));
    EXPECT_EQ(definition.declaredName(), c.name);
    EXPECT_EQ(declarationAt(unit, 0)->sectionMask(), c.sectionMask);
    EXPECT_EQ(unit->typeName(1), c.typeName);
    EXPECT_EQ(unit->typeDefinition(1), "0 .. 9");
    EXPECT_EQ(unit->typeDefinition(2), std::string("set of ") + c.typeName);
    EXPECT_EQ(unit->typeName(2), "set of " + std::string(c.typeName));
  }
}

TEST(TypeDeclareParserTest, TwoDeclarationsOfOneDefinition) {
  UnitWriter writer;
  writer.header()
      .range('D', 0, 9)
      .typeDeclaration("TDigit", 0x40, 1)
      .typeDeclaration("TNumber", 0x40, 1)
      .endOfUnit();
  ParsedUnit unit(writer.data());
  EXPECT_EQ(declarationAt(unit, 0)->text().lines(), std::vector<std::string>{"TDigit = 0 .. 9;"});
  EXPECT_EQ(declarationAt(unit, 1)->text().lines(), std::vector<std::string>{"TNumber = 0 .. 9;"});
  // The later one is an alias (System's TVarOp = Integer): references name the first, which
  // stands before every use.
  EXPECT_EQ(unit->typeName(1), "TDigit");
}

TEST(TypeDeclareParserTest, ClaimsTheDataOfTheNamedDefinition) {
  UnitWriter writer;
  writer.header()
      .enumType(1, 0, 1, 3)         // type 1, three bytes of data
      .range('D', 0, 9, 4, 2)       // type 2, two bytes; a block owner that takes nothing
      .typeDeclaration("TA", 0, 1)  // 1, 2, 3
      .typeDeclaration("TB", 0, 2)  // 4, 5
      .typeDeclaration("TC", 0, 9)  // names nothing: takes nothing
      .typeDeclaration("TD", 0, 2)  // the same definition again (an alias): takes nothing
      .typedConstant({"Next"}, 1, 5); // so the data after it starts at 5
  writer.codeBlock({1, 2, 3, 4, 5, 6, 7, 8});
  ParsedUnit unit(writer.endOfUnit().data());
  const auto &first = dynamic_cast<const TypeDefineParser &>(*unit->typeAt(1));
  const auto &second = dynamic_cast<const TypeDefineParser &>(*unit->typeAt(2));
  EXPECT_EQ(first.dataOffset, 0u);
  EXPECT_EQ(std::vector<std::uint8_t>(first.data.begin(), first.data.end()),
            (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(first.data.data(), unit->codeBlock.data()); // a view, not a copy
  // Real units store a definition's data once, for its first declaration: an alias that took
  // it again would shift every piece after it.
  EXPECT_EQ(second.dataOffset, 3u);
  EXPECT_EQ(std::vector<std::uint8_t>(second.data.begin(), second.data.end()),
            (std::vector<std::uint8_t>{4, 5}));
}

TEST(TypeDeclareParserTest, DataPastTheCodeBlockFails) {
  UnitWriter writer;
  writer.header().enumType(1, 0, 1, 6).typeDeclaration("TA", 0, 1).codeBlock({1, 2, 3, 4, 5});
  const std::size_t blockOffset = writer.size() - 5;
  EXPECT_EQ(test::parseError(writer.endOfUnit().data()),
            fmt::format("The code block of 5 bytes at ${:X} ends before the 6 bytes of 'TA' at "
                        "offset $0.",
                        blockOffset));
}

} // namespace
} // namespace unitrev
