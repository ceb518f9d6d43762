#include "parsers/types/propertymemberparser.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/classbodydefineparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

constexpr std::uint64_t kNone = kNoPropertyValue;

// Types 1 Integer, 2 the procedural type function(Index: Integer): Integer, 3 'G', 4 'F';
// symbols 1 System, 2 Integer, 3 the parameter Index, 4 the field FValue, 5 the method
// GetItem, 6 the property P (flag1 and flag2 chosen), 7 the declaration TX.
std::vector<std::string> propertyText(std::uint64_t flag1, std::uint64_t flag2,
                                      const std::vector<std::uint64_t> &values) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}});
  writer.procedureType(4, 1).param({"Index", 0x33}, 1).u8(0x63);
  writer.classType(4, 0).classBody({});
  writer.fieldMember("FValue", 0, 1, 4).methodMember(0x2E, "GetItem", 0, -12, 0, 0);
  writer.memberWith(0x31, "P", flag1, flag2, values).u8(0x63);
  writer.typeDeclaration("TX", 0, 4).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const auto *body = dynamic_cast<const ClassBodyDefineParser *>(unit->typeAt(4));
  if (body == nullptr || body->members.size() != 3)
    return {"no class body with three members"};
  return body->members[2]->declaration().lines();
}

TEST(PropertyMemberParserTest, DeclarationHasThePartsPresent) {
  struct Flags {
    std::uint64_t flag1, flag2;
  };
  struct PropertyCase {
    const char *fault;
    Flags flags;
    std::vector<std::uint64_t> values; // type, ?, index, read, write, stored, ?, ?, default
    std::vector<std::string> lines;
  };
  const Flags published{0, 5};
  const Flags isPublic{0, 1};
  const PropertyCase cases[] = {
      // Accessors by the last part of the symbol's name; no default part for "none".
      {"field accessors",
       published,
       {1, 0, kNone, 4, 4, 0, 0, 0, kNone},
       {"property P: Integer read FValue write FValue;"}},
      // The parts in Pascal's order, the default as a value of the property's type.
      {"index, getter and default",
       published,
       {1, 0, 3, 5, 4, 0, 0, 0, 10},
       {"property P: Integer index 3 read GetItem write FValue default 10;"}},
      // stored names a function (or the constant False) as read and write do.
      {"stored function",
       published,
       {1, 0, kNone, 4, 0, 5, 0, 0, kNone},
       {"property P: Integer read FValue stored GetItem;"}},
      // Type 0: a property of the parent raised to this visibility; the default it carries
      // may be the parent's, so it is not written.
      {"redeclared property", published, {0, 0x10, kNone, 0, 0, 0, 0, 0, 3}, {"property P;"}},
      // The procedural type gives the parameters and, as its result, the property's type;
      // flag1 0x20 makes it the class's default array property.
      {"array property",
       isPublic,
       {2, 0x7F, kNone, 5, 0, 0, 0, 0, kNone},
       {"property P[Index: Integer]: Integer read GetItem;"}},
      {"default array property",
       {0x20, 1},
       {2, 0x7F, kNone, 5, 0, 0, 0, 0, kNone},
       {"property P[Index: Integer]: Integer read GetItem; default;"}},
      {"class property",
       {0, 0x11},
       {1, 0, kNone, 4, 0, 0, 0, 0, kNone},
       {"class property P: Integer read FValue;"}},
      // An accessor that names no symbol cannot be written; leaving out only that part
      // would make the property read-only or write-only.
      {"unknown accessor", published, {1, 0, kNone, 4, 99, 0, 0, 0, kNone}, {}},
  };
  for (const PropertyCase &c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(propertyText(c.flags.flag1, c.flags.flag2, c.values), c.lines);
  }
}

// A property of a declared procedural type is an event property, no array property: taking
// its parameters for indexes wrote "property OnX[Sender: TObject]: Void" for every event.
TEST(PropertyMemberParserTest, EventPropertyHasItsProceduralTypeAsType) {
  // Types 1 Integer, 2 void, 3 TEvent = procedure(Sender: Integer) of object, 4 'G', 5 'F'.
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}}).voidType();
  writer.procedureType(8, 2).param({"Sender", 0x33}, 1).u8(0x63);
  writer.typeDeclaration("TEvent", 0, 3);
  writer.classType(5, 0).classBody({});
  writer.fieldMember("FOnGo", 0, 3, 4);
  writer.memberWith(0x31, "OnGo", 0, 5, {3, 0, kNone, 5, 5, 0, 0, 0, kNone}).u8(0x63);
  writer.typeDeclaration("TX", 0, 5).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const auto *body = dynamic_cast<const ClassBodyDefineParser *>(unit->typeAt(5));
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->members.size(), 2u);
  EXPECT_EQ(body->members[1]->declaration().lines(),
            std::vector<std::string>{"property OnGo: TEvent read FOnGo write FOnGo;"});
}

// A getter declared after the property (DBXCommon.dcu $2BE3D: the getter of a class that the
// unit declares later) is named by a number ahead of the sequence, which a 0x9E gives it
// later; the records between pass over it, else the number is given twice.
TEST(PropertyMemberParserTest, AnAccessorAheadOfTheSequenceKeepsItsNumber) {
  // Types 1 Integer, 2 'G', 3 'F'; symbols 1 System, 2 Integer, 3 the property P, 4 its
  // getter (kept), 5 the declaration TX, 6 Other.
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}});
  writer.classType(3, 0).classBody({});
  writer.memberWith(0x31, "P", 0, 1, {1, 0, kNone, 4, 0, 0, 0, 0, kNone}).u8(0x63);
  writer.typeDeclaration("TX", 0, 3).symbol({"Other"}, 0);
  writer.numbering(4).symbol({"TX.GetP"}, 0).numbering(-1).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(unit->symbolName(5), "TX");
  EXPECT_EQ(unit->symbolName(6), "Other");
  EXPECT_EQ(unit->symbolName(4), "TX.GetP");
  const auto *body = dynamic_cast<const ClassBodyDefineParser *>(unit->typeAt(3));
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->members.size(), 1u);
  EXPECT_EQ(body->members[0]->declaration().lines(),
            std::vector<std::string>{"property P: Integer read GetP;"});
}

// Index and default are signed 32-bit values in the packed signed form; read as unsigned,
// crDrag (-12) came out as "default 116", -1 as 127 and clBtnHighlight ($FF000014) lost its
// top nibble; and a type known only by its name was cast with 64 bits of digits.
TEST(PropertyMemberParserTest, IndexAndDefaultAreSigned32BitValues) {
  struct SignedCase {
    const char *fault;
    std::uint64_t typeIndex;
    std::int64_t index, defaultValue;
    std::string line;
  };
  const SignedCase cases[] = {
      {"negative default in the one-byte form", 1, 0x80000000, -1,
       "property P: Integer read FValue write FValue default -1;"},
      {"negative index and default in the two-byte form", 1, -2, -300,
       "property P: Integer index -2 read FValue write FValue default -300;"},
      // A colour constant of the system palette, in the four-byte form; TColor is an integer
      // type, whose default is a plain number.
      {"default of a type known by its name", 2, 0x80000000, -16777196,
       "property P: Graphics.TColor read FValue write FValue default -16777196;"},
      // "None" is written in the five-byte form, whose value reads as a negative number.
      {"nodefault", 1, 0x80000000, 0x80000000, "property P: Integer read FValue write FValue;"},
  };
  for (const SignedCase &c : cases) {
    SCOPED_TRACE(c.fault);
    // Types 1 Integer, 2 Graphics.TColor, 3 'G', 4 'F'; symbols 1 System, 2 Integer,
    // 3 Graphics, 4 TColor, 5 the field FValue, 6 the property P, 7 the declaration TX.
    UnitWriter writer;
    writer.header().uses('d', {"System"}, {{'f', "Integer"}});
    writer.uses('d', {"Graphics"}, {{'f', "TColor"}});
    writer.classType(4, 0).classBody({});
    writer.fieldMember("FValue", 0, c.typeIndex, 4);
    writer.u8(0x31).name("P").packedUInt(0).packedUInt(5).packedUInt(0);
    writer.packedUInt(c.typeIndex).packedUInt(0);
    if (c.index == 0x80000000)
      writer.packedUIntForm(0x80000000, 5);
    else
      writer.packedInt(c.index);
    writer.packedUInt(5).packedUInt(5).packedUInt(0).packedUInt(0).packedUInt(0);
    if (c.defaultValue == 0x80000000)
      writer.packedUIntForm(0x80000000, 5);
    else
      writer.packedInt(c.defaultValue);
    writer.u8(0x63).typeDeclaration("TX", 0, 4).endOfUnit();
    ParsedUnit unit(writer.data(), test::testSettings(false));
    const auto *body = dynamic_cast<const ClassBodyDefineParser *>(unit->typeAt(4));
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->members.size(), 2u);
    EXPECT_EQ(body->members[1]->declaration().lines(), std::vector<std::string>{c.line});
  }
}

} // namespace
} // namespace unitrev
