#include "parsers/types/interfacedefineparser.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/propertymemberparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// The GUID as stored: Data1 to Data3 little-endian, Data4 in order.
const std::vector<std::uint8_t> kGuid = {0x29, 0x40, 0x2A, 0xDE, 0xF1, 0xAA, 0xE1, 0x9D,
                                         0xEF, 0xBD, 0x04, 0x63, 0xAD, 0x6F, 0x3D, 0x2E};

TEST(InterfaceDefineParserTest, DeclarationWithGuidAndMembers) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}}).interfaceType(kGuid);
  writer.methodMember(0x2E, "Suma", 0x80, 3, 0, 0x1E).memberInfo(3, 2);
  writer.u8(0x63).typeDeclaration("IPruebas", 0x40, 2).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const auto *type = dynamic_cast<InterfaceDefineParser *>(unit->typeAt(2));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->guidText(), "{DE2A4029-AAF1-9DE1-EFBD-0463AD6F3D2E}");
  EXPECT_EQ(type->members.size(), 1u);
  EXPECT_EQ(
      unit->declarations.at(0)->text().lines(),
      std::vector<std::string>{"IPruebas = interface ['{DE2A4029-AAF1-9DE1-EFBD-0463AD6F3D2E}']"
                               " end; // interface with 1 members"});
}

// A dispatch interface (flags bit 0x02) has properties of three values only; reading nine
// would run over the 0x9C record after them.
TEST(InterfaceDefineParserTest, DispatchInterfaceProperties) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}});
  writer.u8(0x54).packedUInt(0).packedUInt(4).packedUInt(0).packedUInt(0);
  writer.packedUInt(0).packedUInt(5).packedUInt(11).bytes(kGuid);
  writer.packedUInt(3).packedUInt(4041).packedUInt(0);
  writer.u8(0x31).name("Context").packedUInt(0).packedUInt(13).packedUInt(0);
  writer.packedUInt(1).packedUInt(2).packedUIntForm(0x60020004, 5).memberInfo(3, 2);
  writer.u8(0x63).typeDeclaration("IDisp", 0x40, 2).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const auto *type = dynamic_cast<InterfaceDefineParser *>(unit->typeAt(2));
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->isDispInterface());
  ASSERT_EQ(type->members.size(), 1u);
  const auto *property = dynamic_cast<PropertyMemberParser *>(type->members[0]);
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->typeIndex, 1u);
  EXPECT_EQ(property->dispId, 0x60020004u);
  EXPECT_EQ(unit->declarations.at(0)->text().lines().at(0),
            "IDisp = dispinterface ['{DE2A4029-AAF1-9DE1-EFBD-0463AD6F3D2E}'] end; "
            "// dispinterface with 1 members");
}

} // namespace
} // namespace unitrev
