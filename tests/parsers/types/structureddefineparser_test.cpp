#include "parsers/types/structureddefineparser.hpp"

#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/declarations/nameparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using Lines = std::vector<std::string>;
using test::ParsedUnit;
using test::UnitWriter;

constexpr std::uint8_t kField = 0x2C;
constexpr std::uint8_t kProperty = 0x31;
constexpr std::uint8_t kClassVar = 0x2D;
constexpr std::uint8_t kClassConst = 0x25;
constexpr std::uint8_t kNestedType = 0x2A;
constexpr std::uint8_t kClassThreadVar = 0x32;
constexpr std::uint64_t kNone = 0x80000000;

// Types 1 Integer, 2 IOne, 3 ITwo, 4 a record TX.TInner with one field, 5 'G', 6 'F' of TX;
// symbols 1 System, 2 Integer, 3 IOne, 4 ITwo, 5 the record's field, then the class's
// members, which the test writes, and the declarations. The class has no VMT in a code
// block, so no parent.
Lines classText(const std::function<void(UnitWriter &)> &members, std::uint64_t interfaces = 0) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}, {'f', "IOne"}, {'f', "ITwo"}});
  writer.recordType(4).fieldMember("Value", 1, 1, 0).u8(0x63);
  writer.classType(6, 0).classBody({.interfaceCount = interfaces});
  for (std::uint64_t i = 0; i < interfaces; ++i)
    writer.interfaceEntry(2 + i, 8 + 4 * i);
  members(writer);
  writer.u8(0x63).typeDeclaration("TX.TInner", 0, 4).typeDeclaration("TX", 0, 6).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  return unit->declarations.back()->text().lines();
}

// flag2 gives the section; the table is the one the units show. A value outside it leaves
// the member out: under any keyword it would state a visibility the unit does not give.
TEST(StructuredDefineParserTest, VisibilityFromFlag2) {
  struct VisibilityCase {
    const char *fault;
    std::uint64_t flag2;
    Lines lines;
  };
  const VisibilityCase cases[] = {
      {"private", 0, {"TX = class", "private", "  F: Integer;", "end;"}},
      {"public", 1, {"TX = class", "public", "  F: Integer;", "end;"}},
      {"protected", 2, {"TX = class", "protected", "  F: Integer;", "end;"}},
      {"published", 5, {"TX = class", "published", "  F: Integer;", "end;"}},
      {"strict private", 8, {"TX = class", "strict private", "  F: Integer;", "end;"}},
      // The class-member bit is no visibility of its own.
      {"class member bit", 0x15, {"TX = class", "published", "  F: Integer;", "end;"}},
      {"unknown value", 3, {"TX = class", "end;"}},
      {"strict protected, not seen", 10, {"TX = class", "end;"}},
  };
  for (const VisibilityCase &c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(classText([&](UnitWriter &w) {
                w.memberWith(kField, "F", 0, c.flag2, {1, 4});
              }),
              c.lines);
  }
}

// Members in record order, a keyword where the visibility changes, and a `var` list for the
// fields that follow a property, a class variable, a constant or a nested type of their
// section (Delphi
// reads fields there as part of what came before, or refuses them).
TEST(StructuredDefineParserTest, SectionsAndFieldLists) {
  const Lines lines = classText([](UnitWriter &w) {
    w.memberWith(kField, "A", 0, 0, {1, 4}).memberWith(kField, "B", 0, 0, {1, 8});
    w.memberWith(kProperty, "P", 0, 0, {1, 0, kNone, 6, 0, 0, 0, 0, kNone});
    w.memberWith(kField, "C", 0, 0, {1, 12}).memberWith(kField, "D", 0, 0, {1, 16});
    w.memberWith(kField, "E", 0, 1, {1, 20}).memberWith(kClassVar, "V", 0, 0x11, {1, 0});
    // Type, value2, no value bytes, then the value 14 (one byte, as signed).
    w.memberWith(kClassConst, "K", 0, 1, {1, 0, 0, 14});
    w.memberWith(kField, "G", 0, 1, {1, 24}).memberWith(kNestedType, "TInner", 0, 1, {4});
    w.memberWith(kField, "H", 0, 1, {4, 28});
  });
  EXPECT_EQ(lines, (Lines{"TX = class",
                          "private",
                          "  A: Integer;",
                          "  B: Integer;",
                          "  property P: Integer read A;",
                          "  var",
                          "    C: Integer;",
                          "    D: Integer;",
                          "public",
                          "  E: Integer;",
                          "  class var V: Integer;",
                          "  const K = Integer(14);",
                          "  var",
                          "    G: Integer;",
                          "  type",
                          "    TInner = record",
                          "      Value: Integer;",
                          "    end;",
                          "  var",
                          "    H: TX.TInner;",
                          "end;"}));
}

// A member that declares nothing (a property whose accessor the unit does not name) leaves
// no trace: neither its section's keyword nor a `var` list, and the fields after it read on
// as if it were not there.
TEST(StructuredDefineParserTest, AMemberThatDeclaresNothingOpensNoSection) {
  const std::vector<std::uint64_t> unknownAccessor = {1, 0, kNone, 999, 0, 0, 0, 0, kNone};
  const Lines lines = classText([&](UnitWriter &w) {
    w.memberWith(kField, "A", 0, 0, {1, 4}).memberWith(kProperty, "P", 0, 0, unknownAccessor);
    w.memberWith(kField, "B", 0, 0, {1, 8}).memberWith(kProperty, "Q", 0, 1, unknownAccessor);
    w.memberWith(kProperty, "R", 0, 2, unknownAccessor).memberWith(kField, "C", 0, 2, {1, 12});
  });
  EXPECT_EQ(lines, (Lines{"TX = class", "private", "  A: Integer;", "  B: Integer;", "protected",
                          "  C: Integer;", "end;"}));
}

// A class threadvar has the class variable's layout (Classes.dcu $1DDB8, TThread's
// FCurrentThread); a member reference 0xA3 shares a member of a type before, and takes no
// symbol number (DRIntf.dcu $5231: records sharing the field Reserved).
TEST(StructuredDefineParserTest, ClassThreadVarsAndSharedMembers) {
  const Lines lines = classText([](UnitWriter &w) {
    w.memberWith(kClassThreadVar, "Current", 0, 0x11, {1, 0});
    w.memberReference(5); // Value, the record's field
    w.memberWith(kField, "After", 0, 1, {1, 8});
  });
  EXPECT_EQ(lines, (Lines{"TX = class", "public", "  class threadvar Current: Integer;", "  var",
                          "    Value: Integer;", "    After: Integer;", "end;"}));
}

TEST(StructuredDefineParserTest, AMemberReferenceToNoMemberFails) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}}).recordType(4);
  const std::size_t at = writer.size();
  writer.memberReference(2).u8(0x63).endOfUnit();
  EXPECT_EQ(test::parseError(writer.data()),
            fmt::format("The member reference at ${:X} names symbol 2, which is no member.", at));
}

// A typed constant of a class (IniFiles.dcu: const SectionNameSeparator: string = '\') is a
// class variable member whose second value is the symbol number of a typed constant record
// under the qualified name, flag1 $71; it stands in the class, and no longer at unit level. A
// class constant whose value is bytes (a string with its header) keeps that value.
TEST(StructuredDefineParserTest, ClassConstantsStandInTheirClass) {
  UnitWriter writer;
  // Types 1 Integer, 2 UnicodeString, 3 the class TX, 4 its body; symbols 1 System, 2 Integer,
  // 3 UnicodeString, 4 the typed constant, then the members and the declaration.
  writer.header().uses('d', {"System"}, {{'f', "Integer"}, {'f', "UnicodeString"}});
  writer.typedConstant({"TX.V", 0x71}, 1, 0);
  writer.classType(4, 0).classBody({});
  writer.memberWith(kClassVar, "V", 0, 1, {1, 4}).memberWith(kClassVar, "W", 0, 1, {1, 0});
  // The string '1.5': code page 1200, element size 2, reference count -1, length 3.
  writer.memberWith(kClassConst, "pp", 0, 1, {2, 0, 18});
  writer.u16(1200).u16(2).u32(0xFFFFFFFF).u32(3).bytes({'1', 0, '.', 0, '5', 0});
  writer.u8(0x63).typeDeclaration("TX", 0x40, 4).codeBlock({42, 0, 0, 0}).endOfUnit();
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ParsedUnit unit(writer.data(), test::testSettings(debug));
    const auto textOf = [&](std::string_view name) {
      for (const BaseParser *declaration : unit->declarations)
        if (const auto *named = dynamic_cast<const NameParser *>(declaration))
          if (named->name == name)
            return declaration->text().lines();
      return Lines{"no declaration"};
    };
    if (!debug) {
      EXPECT_EQ(textOf("TX"),
                (Lines{"TX = class", "public", "  const V: Integer = 42;",
                       "  class var W: Integer;", "  const pp = UnicodeString('1.5');", "end;"}));
    }
    const Lines constant = textOf("TX.V");
    if (debug) {
      ASSERT_EQ(constant.size(), 1u);
      EXPECT_TRUE(constant.front().starts_with("// class constant TX.V: flag1: $71,"));
    } else {
      EXPECT_TRUE(constant.empty());
    }
  }
}

// The interfaces of the entries follow the parent, TObject when the VMT names no other.
TEST(StructuredDefineParserTest, ClassOpeningNamesItsInterfaces) {
  const auto none = [](UnitWriter &) {};
  EXPECT_EQ(classText(none), (Lines{"TX = class", "end;"}));
  EXPECT_EQ(classText(none, 2), (Lines{"TX = class(TObject, IOne, ITwo)", "end;"}));
}

// A type nested in a class is written inside it; its own declaration "TX.TInner" in the
// unit's type list would not be Pascal and writes nothing.
TEST(StructuredDefineParserTest, NestedTypeOnlyInsideItsClass) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}});
  writer.recordType(4).fieldMember("Value", 1, 1, 0).u8(0x63);
  writer.classType(4, 0).classBody({}).memberWith(kNestedType, "TInner", 0, 0, {2}).u8(0x63);
  writer.typeDeclaration("TX.TInner", 0, 2).typeDeclaration("TX", 0, 4).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_TRUE(unit->declarations.at(0)->text().empty());
  EXPECT_EQ(unit->declarations.at(1)->text().lines().size(), 7u);
  // Debug mode keeps a note and the record's raw fields where the declaration stood.
  ParsedUnit debug(writer.data());
  const Lines lines = debug->declarations.at(0)->text().lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "// TX.TInner: declared inside its class");
}

// A class whose nested type names the class itself would be written inside itself without
// end; it fails with the record's offset instead of exhausting the stack.
TEST(StructuredDefineParserTest, ClassNestedInItselfFails) {
  UnitWriter writer;
  writer.header().classType(2, 0);
  const std::size_t at = writer.size();
  writer.classBody({}).memberWith(kNestedType, "TSelf", 0, 0, {2}).u8(0x63);
  writer.typeDeclaration("TX", 0, 2).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  try {
    unit->declarations.at(0)->text();
    ADD_FAILURE() << "no error";
  } catch (const DcuException &error) {
    EXPECT_EQ(
        std::string(error.what()),
        fmt::format("The type at ${:X} refers to itself or nests more than 64 types deep.", at));
  }
}

} // namespace
} // namespace unitrev
