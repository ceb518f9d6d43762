#include "parsers/types/classhelperdefineparser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using Lines = std::vector<std::string>;
using test::ParsedUnit;
using test::UnitWriter;

// Symbols 1 Windows, 2 TRTLCriticalSection, 3 the routine THelper.Enter, 4 its Self, 5 the
// member Enter, 6 THelper, 7 After; types 1 TRTLCriticalSection, 2 void, 3 'G', 4 'W'. The
// helper body holds the helped type after the end value (SyncObjs.dcu $5689, the helper
// TCriticalSectionHelper); read as a class body, those two values were taken for the
// interface count and the first member.
std::vector<std::uint8_t> helperUnit(bool selfByReference) {
  UnitWriter writer;
  writer.header().uses('d', {"Windows"}, {{'f', "TRTLCriticalSection"}}).voidType();
  writer.routine({"THelper.Enter"}, {.resultType = 2, .value6 = 4});
  if (selfByReference)
    writer.varParam({"Self", 0x0B}, 1);
  else
    writer.param({"Self", 0x0B}, 1);
  writer.routineEnd();
  writer.classType(4, 0).classBody({.tag = UnitWriter::kClassHelperTag, .helpedType = 1});
  writer.methodMemberWith(0x2E, "Enter", 0, 1, -12, 3, 0x2200).memberInfo(5, 4).u8(0x63);
  writer.typeDeclaration("THelper", 0x40, 4).symbol({"After"}, 0);
  return writer.endOfUnit().data();
}

// The helped type of another unit does not say whether it is a record or a class; the Self
// of the helper's methods does: records pass it by reference.
TEST(ClassHelperDefineParserTest, RecordOrClassHelperByTheSelfOfItsMethods) {
  for (const bool byReference : {true, false}) {
    SCOPED_TRACE(byReference);
    ParsedUnit unit(helperUnit(byReference), test::testSettings(false));
    const auto *helper = dynamic_cast<const ClassHelperDefineParser *>(unit->typeAt(4));
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->helpedType, 1u);
    EXPECT_EQ(unit->symbolName(7), "After");
    EXPECT_EQ(unit->symbols.find(6)->text().lines(),
              (Lines{byReference ? "THelper = record helper for Windows.TRTLCriticalSection"
                                 : "THelper = class helper for Windows.TRTLCriticalSection",
                     "public", "  procedure Enter;", "end;"}));
  }
}

} // namespace
} // namespace unitrev
