#include "parsers/types/classbodydefineparser.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/declarations/additionalinfoparser.hpp"
#include "parsers/declarations/classsymbolparser.hpp"
#include "parsers/types/classdefineparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/methodmemberparser.hpp"
#include "parsers/types/propertymemberparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "support/goldentext.hpp"
#include "support/parsedunit.hpp"
#include "support/unitsweep.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

constexpr std::uint64_t kVmtLength = 48;
constexpr std::uint64_t kTypeData = 4;

// A class TPing(TThread) defined in the unit, as the compiler writes it: the '&' record and
// the '*' declaration, then the 'G' and 'F' types with three members, and a typed constant
// whose data lies after the VMT and the class's type data in the code block.
// Symbols: 1 Classes, 2 TThread, 3 Integer, 4 .TThread, 5 .TPing, 6 TPing, 7 FValue,
// 8 Create, 9 Value, 10 Limit. Types: 1 TThread, 2 Integer, 3 'G', 4 'F'.
UnitWriter classUnit(std::uint8_t alignment = 0x83, std::uint64_t parentType = 1) {
  UnitWriter writer;
  writer.header().uses('d', {"Classes"}, {{'f', "TThread"}, {'f', "Integer"}, {'g', ".TThread"}});
  writer.classSymbol({".TPing"}, 3).typeDeclaration("TPing", 0x40, 4);
  writer.classType(4, kVmtLength)
      .classBody({.dataSize = kTypeData,
                  .alignment = alignment,
                  .parentType = parentType,
                  .instanceSize = 12,
                  .vmtSymbol = 5});
  writer.fieldMember("FValue", 0, 2, 4).memberInfo(7, 4);
  writer.methodMember(0x2F, "Create", 0, -12, 99, 0x440, {0x03}).memberInfo(8, 4);
  writer.propertyMember("Value", {2, 0, 0x80000000, 7, 0, 0, 0, 0, 0x80000000}).memberInfo(9, 4);
  writer.u8(0x63);
  writer.typedConstant({"Limit"}, 2, kVmtLength + kTypeData);
  writer.codeBlock(std::vector<std::uint8_t>(kVmtLength + kTypeData + 4, 0));
  // The VMT's start names the '&'; its parent pointer at +40 names the parent's VMT symbol.
  writer.fixups({{0, 0, 5}, {40, 0, 4}, {kVmtLength, 0, 6}, {kVmtLength + kTypeData, 0, 10}});
  return writer.endOfUnit();
}

TEST(ClassBodyDefineParserTest, ClassTakesTwoTypesAndItsMembersTakeSymbols) {
  ParsedUnit unit(classUnit().data());
  ASSERT_EQ(unit->types.size(), 4u);
  auto *head = dynamic_cast<ClassDefineParser *>(unit->typeAt(3));
  auto *body = dynamic_cast<ClassBodyDefineParser *>(unit->typeAt(4));
  ASSERT_NE(head, nullptr);
  ASSERT_NE(body, nullptr);
  // The 'G' names its body, which follows it as the next type number.
  EXPECT_EQ(head->value1, 4u);
  EXPECT_EQ(head->body, body);
  // The '&' takes the VMT out of the code block: without it the typed constant after the
  // class would fail its offset check.
  EXPECT_EQ(head->vmtSize(), kVmtLength);
  EXPECT_EQ(dynamic_cast<ClassSymbolParser *>(unit->symbols.find(5))->codeBlockSize(), kVmtLength);
  EXPECT_EQ(body->instanceSize, 12u);
  EXPECT_EQ(body->vmtSymbol, 5u);
  EXPECT_EQ(body->endValue, 4041u);

  ASSERT_EQ(body->members.size(), 3u);
  ASSERT_EQ(unit->symbols.highest(), 10u);
  // Each member takes the next symbol number when its record starts; its 0x9C record
  // takes none and is kept with it.
  for (std::size_t i = 0; i < body->members.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(unit->symbols.find(6 + i + 1), body->members[i]);
    ASSERT_NE(body->members[i]->info, nullptr);
    EXPECT_EQ(body->members[i]->info->items().at(0).symbol, 7 + i);
  }
  const auto *field = dynamic_cast<FieldMemberParser *>(body->members[0]);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->name, "FValue");
  EXPECT_EQ(field->typeIndex, 2u);
  EXPECT_EQ(field->offset, 4);
  const auto *constructor = dynamic_cast<MethodMemberParser *>(body->members[1]);
  ASSERT_NE(constructor, nullptr);
  EXPECT_EQ(constructor->kindName(), "constructor");
  EXPECT_EQ(constructor->slot, -12);
  EXPECT_EQ(constructor->methodFlags, 0x440u);
  EXPECT_EQ(constructor->extraBytes.size(), 1u);
  const auto *property = dynamic_cast<PropertyMemberParser *>(body->members[2]);
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->readSymbol, 7u);
  EXPECT_EQ(property->defaultValue, kNoPropertyValue);
}

TEST(ClassBodyDefineParserTest, DeclarationWithParentAndMembers) {
  ParsedUnit plain(classUnit().data(), test::testSettings(false));
  const auto *declaration = dynamic_cast<TypeDeclareParser *>(plain->symbols.find(6));
  ASSERT_NE(declaration, nullptr);
  // The constructor names no routine of the unit, so it has no heading to write.
  EXPECT_EQ(declaration->text().lines(),
            (std::vector<std::string>{"TPing = class(Classes.TThread)", "private",
                                      "  FValue: Classes.Integer;", "published",
                                      "  property Value: Classes.Integer read FValue;", "end;"}));
  // The first type of the class is its metaclass, the type of its VMT.
  EXPECT_EQ(plain->typeName(3), "class of TPing");

  // Debug mode lists the raw header and every member below the declaration.
  ParsedUnit debug(classUnit().data());
  const std::vector<std::string> lines = debug->symbols.find(6)->text().lines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[7], "//   field FValue; flag1: $0, flag2: $0, flag3: $0, type: Classes.Integer, "
                      "type index: 2, offset: 4");
  EXPECT_EQ(lines[8], "//   constructor Create; flag1: $0, flag2: $1, flag3: $0, slot: -12, "
                      "routine: 99 Unknown, flags: $440, extra: 03");
}

// The third field is the raw alignment byte of the class's {$A} state, not a packed value:
// read as one, 0x83 swallowed the two values after it (by luck their size while both are
// small) and 0x82, 0x00 and 0xA0 took one byte where three are, shifting every later value
// and losing the member list. The parent's type index follows it.
TEST(ClassBodyDefineParserTest, AlignmentByteThenTheParentType) {
  struct LayoutCase {
    const char *what;
    std::uint8_t alignment;
    std::uint64_t parentType;
    const char *opening;
  };
  const LayoutCase cases[] = {
      {"{$A8}", 0x83, 1, "TPing = class(Classes.TThread)"},
      {"{$A8}, a two-byte value after it", 0x83, 300, "TPing = class(Classes.TThread)"},
      {"{$A4}, a type-library co-class", 0x82, 1, "TPing = class(Classes.TThread)"},
      {"{$A1}", 0x00, 1, "TPing = class(Classes.TThread)"},
      {"packed (GDIPAPI.dcu's TPathData)", 0xA0, 1, "TPing = packed class(Classes.TThread)"},
  };
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.what);
    ParsedUnit unit(classUnit(c.alignment, c.parentType).data(), test::testSettings(false));
    const auto *body = dynamic_cast<ClassBodyDefineParser *>(unit->typeAt(4));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->alignment, c.alignment);
    EXPECT_EQ(body->parentType, c.parentType);
    EXPECT_EQ(body->instanceSize, 12u);
    EXPECT_EQ(body->vmtSymbol, 5u);
    EXPECT_EQ(body->members.size(), 3u);
    EXPECT_EQ(unit->symbols.find(6)->text().lines().at(0), c.opening);
  }
}

// A class without a VMT is written with the parent its parentType names; a class that names
// itself so fails with the nesting guard's message instead of exhausting the stack.
TEST(ClassBodyDefineParserTest, ParentTypeOfAClassWithoutVmt) {
  for (const std::uint64_t parent : {std::uint64_t{1}, std::uint64_t{3}}) {
    SCOPED_TRACE(parent);
    UnitWriter writer;
    writer.header().uses('d', {"Classes"}, {{'f', "TPersistent"}});
    writer.classType(3, 0).classBody({.parentType = parent}).u8(0x63).endOfUnit();
    ParsedUnit unit(writer.data());
    if (parent == 1) {
      EXPECT_EQ(unit->typeName(3), "class(Classes.TPersistent)");
      continue;
    }
    try {
      (void)unit->typeName(3);
      FAIL() << "no limit";
    } catch (const DcuException &error) {
      EXPECT_NE(std::string(error.what()).find("refers to itself"), std::string::npos);
    }
  }
}

TEST(ClassBodyDefineParserTest, InterfaceEntriesWithMethodResolutions) {
  UnitWriter writer;
  writer.header().uses('d', {"Other"}, {{'f', "IFoo"}});
  writer.classType(3, 0).classBody({.vmtSymbol = 0, .interfaceCount = 2});
  // An entry without clauses is six values; one clause adds pu, pu, a byte and a name.
  writer.packedUInt(1).packedUInt(0).packedInt(-1).packedUInt(0).packedUInt(8).packedUInt(0);
  writer.packedUInt(1).packedUInt(0).packedInt(2).packedUInt(1);
  writer.packedUInt(3).packedUInt(0).u8(1).name("SetSource");
  writer.packedUInt(0x420).packedUInt(0);
  writer.u8(0x63).typeDeclaration("TNext", 0, 1).endOfUnit();
  ParsedUnit unit(writer.data());
  const auto *body = dynamic_cast<ClassBodyDefineParser *>(unit->typeAt(3));
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->interfaces.size(), 2u);
  EXPECT_EQ(body->interfaces[0].tableOffset, 8u);
  EXPECT_TRUE(body->interfaces[0].resolutions.empty());
  EXPECT_EQ(body->interfaces[1].value3, 2);
  ASSERT_EQ(body->interfaces[1].resolutions.size(), 1u);
  EXPECT_EQ(body->interfaces[1].resolutions[0].name, "SetSource");
  EXPECT_EQ(body->interfaces[1].tableOffset, 0x420u);
  // The record after the class is read where it starts.
  EXPECT_EQ(unit->declarations.size(), 1u);
}

// In a few units the body comes first and the class after it names it; the class must find
// it, or its VMT would not be taken out of the code block.
TEST(ClassBodyDefineParserTest, BodyBeforeItsClass) {
  UnitWriter writer;
  writer.header().classBody({}).u8(0x63).classType(1, 40).typeDeclaration("TLate", 0, 1);
  writer.endOfUnit();
  ParsedUnit unit(writer.data());
  const auto *head = dynamic_cast<ClassDefineParser *>(unit->typeAt(2));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->body, unit->typeAt(1));
  EXPECT_EQ(head->vmtSize(), 40u);
  EXPECT_EQ(unit->typeName(2), "class of TLate");
}

// A class reference names a class of the unit with its first value; it is no body of it.
TEST(ClassBodyDefineParserTest, ClassReferenceIsNoClass) {
  UnitWriter writer;
  writer.header().classType(2, 40).classBody({}).u8(0x63).classType(2, 0, 21);
  writer.typeDeclaration("TBase", 0, 2).typeDeclaration("TBaseClass", 0, 3).endOfUnit();
  ParsedUnit unit(writer.data());
  const auto *reference = dynamic_cast<ClassDefineParser *>(unit->typeAt(3));
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->body, nullptr);
  EXPECT_EQ(reference->vmtSize(), 0u);
  EXPECT_EQ(reference->definitionText(), "class of TBase");
}

// An unknown byte in the member list is refused with its offset, not skipped.
TEST(ClassBodyDefineParserTest, UnknownMemberIsRefused) {
  UnitWriter writer;
  writer.header().classType(2, 0).classBody({});
  const std::size_t at = writer.size();
  writer.u8(0x33).u8(0x63).endOfUnit();
  EXPECT_EQ(test::parseError(writer.data()), fmt::format("Unknown command: $33@${:X}", at));
}

// ---- real units (skipped without the corpus) ----

namespace fs = std::filesystem;

struct RealUnit {
  const char *path; // below the corpus folder
  // The classes to show; all of the unit's when empty.
  std::vector<std::string_view> names;
};

// The plain text of the unit's chosen class declarations, after a line naming it.
std::string classTexts(const fs::path &corpus, const RealUnit &real) {
  ParsedUnit unit(test::readFileBytes(corpus / real.path), test::testSettings(false));
  std::string text = std::string("// ") + real.path + '\n';
  for (const BaseParser *declaration : unit->declarations) {
    const auto *type = dynamic_cast<const TypeDeclareParser *>(declaration);
    if (type == nullptr ||
        dynamic_cast<const ClassBodyDefineParser *>(unit->typeAt(type->typeIndex)) == nullptr)
      continue;
    if (real.names.empty() || std::ranges::find(real.names, type->name) != real.names.end())
      text += type->text().toString() + '\n';
  }
  return text;
}

// A thread class with protected, public and overridden members; a data module and a form
// with published components and event handlers; a component with private fields, setters
// and redeclared published properties; a class with a strict private nested record.
TEST(ClassBodyDefineParserTest, ClassesOfRealUnits) {
  const fs::path corpus = UNITREV_CORPUS_DIR;
  const RealUnit units[] = {
      {"SimaWB__IpMacScan/Release/Win32/PingThread.dcu", {}},
      {"fabiano-barbieri__projeto-ERP/Debug/Win32/udm.dcu", {}},
      {"abufikri__posinv/Debug/Win32/uCashIn.dcu", {}},
      {"SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/ExtShape.dcu", {}},
      {"SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/AppLogNew.dcu",
       {"TThreadErrorRegister"}},
  };
  std::string text;
  for (const RealUnit &real : units) {
    if (!fs::exists(corpus / real.path))
      GTEST_SKIP() << "no unit " << corpus / real.path;
    text += classTexts(corpus, real);
  }
  test::expectGoldenText(text,
                         fs::path(UNITREV_SOURCE_DIR) / "tests/parsers/types/golden/classes.pas");
}

} // namespace
} // namespace unitrev
