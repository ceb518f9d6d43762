#include "parsers/types/methodmemberparser.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/interfacedefineparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

const std::vector<std::uint8_t> kGuid(16, 0x11);

// The raw bytes after the three values of a method depend on bits 0x40 and 0x80 of its flags
// and on where it stands; reading one too many or too few loses the 0x9C record after it.
TEST(MethodMemberParserTest, ExtraBytesByFlagsAndOwner) {
  struct ExtraCase {
    const char *fault;
    bool inInterface;
    std::uint64_t routine;
    std::uint64_t flags;
    std::vector<std::uint8_t> extra;
  };
  const ExtraCase cases[] = {
      {"ordinary method: none", false, 5, 0x2600, {}},
      {"constructor flags 0x440: one byte", false, 5, 0x440, {0x03}},
      {"destructor flags 0xC40: one byte", false, 5, 0xC40, {0x05}},
      // The count of the static class methods is found by the 0x9C record after them.
      {"static class method: three bytes", false, 5, 0x19C0, {0x67, 0x04, 0x00}},
      {"static class method: two bytes", false, 5, 0x5C0, {0x02, 0x20}},
      // Interface methods name a procedural type with their flags; bit 0x40 means nothing.
      {"interface method: none", true, 0, 0x4F, {}},
      {"no implementing routine: none", false, 0, 0x440, {}},
  };
  for (const ExtraCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer;
    writer.header();
    if (c.inInterface)
      writer.interfaceType(kGuid);
    else
      writer.classType(2, 0).classBody({});
    writer.methodMember(0x2E, "Run", 0x60, 1, c.routine, c.flags, c.extra).memberInfo(1, 2);
    writer.u8(0x63).typeDeclaration("TNext", 0, 1).endOfUnit();
    ParsedUnit unit(writer.data());
    const auto *method = dynamic_cast<MethodMemberParser *>(unit->symbols.at(0));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->inInterface, c.inInterface);
    EXPECT_EQ(std::vector<std::uint8_t>(method->extraBytes.begin(), method->extraBytes.end()),
              c.extra);
    EXPECT_EQ(method->slot, 1);
    EXPECT_EQ(method->methodFlags, c.flags);
    EXPECT_EQ(unit->declarations.size(), 1u);
  }
}

// Without a 0x9C record within four bytes the static method's extra bytes have no end.
TEST(MethodMemberParserTest, StaticMethodWithoutInfoRecordFails) {
  UnitWriter writer;
  writer.header().classType(2, 0).classBody({});
  writer.methodMember(0x2E, "Run", 0, -12, 5, 0x5C0, {0x02, 0x20, 0x00, 0x00, 0x63});
  EXPECT_NE(test::parseError(writer.data()).find("No 0x9C record within 4 bytes"),
            std::string::npos);
}

} // namespace
} // namespace unitrev
