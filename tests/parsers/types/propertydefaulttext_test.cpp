#include "parsers/types/propertydefaulttext.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/memberparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Types 1 Integer, 2 Boolean, 3 Graphics.TColor, 4 Controls.TCursor, 5 sConst.TsDisabledKind
// (an enumeration or a set, the unit does not say), 6 TKind = (kA, kB, kC), 7 TKinds = set of
// TKind, 8 set of TsDisabledKind, 9 'G', 10 'F'; the property P has the type and the default
// of the case and no accessors.
std::vector<std::string> declaration(std::uint64_t typeIndex, std::int32_t defaultValue,
                                     bool debug) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}, {'f', "Boolean"}});
  writer.uses('d', {"Graphics"}, {{'f', "TColor"}});
  writer.uses('d', {"Controls"}, {{'f', "TCursor"}});
  writer.uses('d', {"sConst"}, {{'f', "TsDisabledKind"}});
  writer.enumType(6, 0, 2, 4).setType(6).setType(5);
  for (const char *member : {"kA", "kB", "kC"})
    writer.constant({member}, 6, 0);
  writer.typeDeclaration("TKind", 0, 6).typeDeclaration("TKinds", 0, 7);
  writer.classType(10, 0).classBody({});
  writer.u8(0x31).name("P").packedUInt(0).packedUInt(5).packedUInt(0);
  writer.packedUInt(typeIndex).packedUInt(0).packedUIntForm(0x80000000, 5);
  writer.packedUInt(0).packedUInt(0).packedUInt(0).packedUInt(0).packedUInt(0);
  writer.packedInt(defaultValue).u8(0x63);
  writer.typeDeclaration("TX", 0, 10).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(debug));
  const auto *body = dynamic_cast<const ClassBodyDefineParser *>(unit->typeAt(10));
  if (body == nullptr || body->members.size() != 1)
    return {"no class body with one member"};
  return body->members[0]->declaration().lines();
}

TEST(PropertyDefaultTextTest, DefaultIsWrittenOnlyWhereTheUnitNamesIt) {
  struct DefaultCase {
    const char *fault;
    std::uint64_t typeIndex;
    std::int32_t value;
    std::string plain, debug;
  };
  const DefaultCase cases[] = {
      // A member of the unit's enumeration by its name, not by its ordinal.
      {"enumeration of the unit", 6, 1, "property P: TKind default kB;", ""},
      // A set by its members' names; the bits were written as a cast TKinds($00000005).
      {"set of the unit", 7, 5, "property P: TKinds default [kA, kC];", ""},
      {"empty set", 7, 0, "property P: TKinds default [];", ""},
      // Members of another unit's enumeration have no names here: a cast of the bits to the
      // set type is no Pascal, and "[1]" would claim an ordinal set.
      {"set of an imported enumeration", 8, 1, "property P: set of sConst.TsDisabledKind;",
       "property P: set of sConst.TsDisabledKind { default $00000001 };"},
      // A type known only by its name may be an enumeration or a set: no cast of its bits.
      {"imported type of unknown kind", 5, 1, "property P: sConst.TsDisabledKind;",
       "property P: sConst.TsDisabledKind { default $00000001 };"},
      // TColor is an integer type: a plain number, not Graphics.TColor($1FFFFFFF).
      {"imported colour", 3, 0x1FFFFFFF, "property P: Graphics.TColor default $1FFFFFFF;", ""},
      // A negative hexadecimal literal would read as a positive Int64 beyond TColor's range.
      {"negative colour", 3, -16777201, "property P: Graphics.TColor default -16777201;", ""},
      {"imported cursor", 4, -2, "property P: Controls.TCursor default -2;", ""},
      {"basic type", 2, 1, "property P: Boolean default True;", ""},
      {"integer", 1, -1, "property P: Integer default -1;", ""},
  };
  for (const DefaultCase &c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(declaration(c.typeIndex, c.value, false), std::vector<std::string>{c.plain});
    EXPECT_EQ(declaration(c.typeIndex, c.value, true),
              std::vector<std::string>{c.debug.empty() ? c.plain : c.debug});
  }
}

} // namespace
} // namespace unitrev
