#include "parsers/types/methodmemberparser.hpp"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/interfacedefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "support/goldentext.hpp"
#include "support/parsedunit.hpp"
#include "support/unitsweep.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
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
    const auto *method = dynamic_cast<MethodMemberParser *>(unit->symbols.find(1));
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

// A class TX (types 2 and 3, after the void type 1) with one method member Run implemented by
// the routine record TX.Run (symbol 1), whose parameters are Self (unless withSelf is false)
// and Other: TX.
struct MethodCase {
  const char *fault;
  std::uint8_t tag;
  std::uint64_t flag1, flag2;
  std::int64_t slot;
  std::uint64_t flags;
  std::vector<std::uint8_t> extra;
  bool isFunction = false;
  bool withSelf = true;
  const char *expected = "";
  std::uint64_t value4 = 0; // the routine record's fourth value
  const char *memberName = "Run";
};

std::string methodDeclaration(const MethodCase &c) {
  constexpr std::uint64_t kVoid = 1;
  constexpr std::uint64_t kBody = 3;
  UnitWriter writer;
  writer.header().voidType();
  writer.routine({"TX.Run"},
                 {.value4 = c.value4, .resultType = c.isFunction ? kBody : kVoid, .value6 = kBody});
  if (c.withSelf)
    writer.param({"Self", 0x0B}, kBody);
  writer.param({"Other", 0x33}, kBody).routineEnd();
  writer.classType(kBody, 0).classBody({});
  const std::uint64_t memberSymbol = c.withSelf ? 4 : 3;
  writer.methodMemberWith(c.tag, c.memberName, c.flag1, c.flag2, c.slot, 1, c.flags, c.extra)
      .memberInfo(memberSymbol, kBody);
  writer.u8(0x63).typeDeclaration("TX", 0, kBody).endOfUnit();
  ParsedUnit unit(writer.data());
  const auto *method = dynamic_cast<MethodMemberParser *>(unit->symbols.find(memberSymbol));
  if (method == nullptr)
    return "no method member";
  return method->declaration().toString();
}

// The heading comes from the routine record (Self left out), the keyword from the member kind
// and the class bit of flag2, the directives from flag1 (dispatch kind), the slot (message
// number) and the extra byte (overload).
TEST(MethodMemberParserTest, HeadingAndDirectivesFromTheFlags) {
  const MethodCase cases[] = {
      {"static method: no directive", 0x2E, 0x00, 1, -12, 0x2200, {}, false, true,
       "procedure Run(Other: TX);"},
      {"function: result from the routine record", 0x2E, 0x00, 1, -12, 0x2300, {}, true, true,
       "function Run(Other: TX): TX;"},
      {"flag1 0x40: virtual", 0x2E, 0x40, 2, 3, 0x2200, {}, false, true,
       "procedure Run(Other: TX); virtual;"},
      {"flag1 0x60: override", 0x2E, 0x60, 2, 3, 0x2200, {}, false, true,
       "procedure Run(Other: TX); override;"},
      {"flag1 0x80: dynamic", 0x2E, 0x80, 2, -20, 0x2200, {}, false, true,
       "procedure Run(Other: TX); dynamic;"},
      {"flag1 0xA0: override of a dynamic method", 0x2E, 0xA0, 2, -20, 0x2200, {}, false, true,
       "procedure Run(Other: TX); override;"},
      // The slot of a message method is the message number as a 16-bit value.
      {"flag1 0xC0: message above $8000", 0x2E, 0xC0, 2, -20461, 0x2200, {}, false, true,
       "procedure Run(Other: TX); message $B013;"},
      {"flag1 0xC0: small message number", 0x2E, 0xC0, 0, 20, 0x2200, {}, false, true,
       "procedure Run(Other: TX); message $0014;"},
      {"flag1 0x20 alone is no known kind: nothing", 0x2E, 0x20, 1, 3, 0x2200, {}, false, true,
       "procedure Run(Other: TX);"},
      {"extra byte bit 0x20: overload", 0x2E, 0x00, 1, -12, 0x440, {0x21}, false, true,
       "procedure Run(Other: TX); overload;"},
      {"overload before override", 0x2E, 0x60, 1, 5, 0x640, {0x61}, false, true,
       "procedure Run(Other: TX); overload; override;"},
      {"extra byte bit 0x40 alone is not known: nothing", 0x2F, 0x00, 1, -12, 0x440, {0x43},
       false, true, "constructor Run(Other: TX);"},
      {"constructor keyword", 0x2F, 0x60, 1, 7, 0x440, {0x03}, false, true,
       "constructor Run(Other: TX); override;"},
      {"destructor keyword", 0x30, 0x60, 1, -1, 0xC40, {0x05}, false, true,
       "destructor Run(Other: TX); override;"},
      {"flag2 0x10: class method", 0x2E, 0x00, 0x11, -12, 0x2380, {}, true, true,
       "class function Run(Other: TX): TX;"},
      {"class method without Self: static", 0x2E, 0x00, 0x11, -12, 0x2280, {}, false, false,
       "class procedure Run(Other: TX); static;"},
      {"no Self but no class method: no static", 0x2E, 0x00, 0x01, -12, 0x2200, {}, false, false,
       "procedure Run(Other: TX);"},
      // The member has no bit of its own for it (EhLib's TBaseTreeNodeEh.GetItem).
      {"routine's inline bit: inline", 0x2E, 0x00, 1, -12, 0x2300, {}, true, true,
       "function Run(Other: TX): TX; inline;", 0x2000046},
      // Classes' TThread: `2E 07 "Create@" 00 30 00 ... 35 02`, flags $D40, extra 02; its
      // Destroy@ extra 04 (84 in TBinaryWriter). Before: class procedure Create_; static;
      {"kind 2 after a name with @: class constructor", 0x2E, 0x00, 0x18, -12, 0xD40, {0x02},
       false, false, "class constructor Create(Other: TX);", 0, "Create@"},
      {"kind 4: class destructor", 0x2E, 0x00, 0x18, -12, 0xD40, {0x84}, false, false,
       "class destructor Destroy(Other: TX);", 0, "Destroy@"},
      // The compiler marks the class constructor's name; without the mark it is a method.
      {"kind 2 without the @: class method", 0x2E, 0x00, 0x18, -12, 0xD40, {0x02}, false, false,
       "class procedure Run(Other: TX); static;"},
  };
  for (const MethodCase &c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(methodDeclaration(c), c.expected);
  }
}

// A member whose routine number names no routine record has no heading to write.
TEST(MethodMemberParserTest, NoDeclarationWithoutItsRoutine) {
  UnitWriter writer;
  writer.header().voidType().classType(3, 0).classBody({});
  writer.methodMemberWith(0x2E, "Run", 0x40, 1, 3, 7, 0x2200).memberInfo(1, 3);
  writer.u8(0x63).typeDeclaration("TX", 0, 3).endOfUnit();
  ParsedUnit unit(writer.data());
  const auto *method = dynamic_cast<MethodMemberParser *>(unit->symbols.find(1));
  ASSERT_NE(method, nullptr);
  EXPECT_TRUE(method->declaration().empty());
}

// Interface methods take their parameters from the procedural type that their flags name,
// without its explicit Self, and its calling convention.
TEST(MethodMemberParserTest, InterfaceMethodFromItsProceduralType) {
  UnitWriter writer;
  // Types: 1 void, 2 the interface, 3 the procedural type.
  writer.header().voidType().interfaceType(kGuid);
  writer.methodMember(0x2E, "Sum", 0x40, 3, 0, 3).memberInfo(1, 2).u8(0x63);
  writer.procedureType(4, 2, 0x83);
  writer.param({"Self", 0x0B}, 2).param({"A", 0x33}, 2).u8(0x63);
  writer.typeDeclaration("IX", 0, 2).endOfUnit();
  ParsedUnit unit(writer.data());
  const auto *method = dynamic_cast<MethodMemberParser *>(unit->symbols.find(1));
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->declaration().toString(), "function Sum(A: IX): IX; stdcall;");
}

// Interface methods have no byte that marks an overload: a name that two methods of the type
// share (case aside, as Pascal reads names) makes both of them overloads, and no other.
TEST(MethodMemberParserTest, InterfaceMethodsOfOneNameAreOverloads) {
  UnitWriter writer;
  // Types: 1 void, 2 the interface, 3 and 4 the procedural types.
  writer.header().voidType().interfaceType(kGuid);
  writer.methodMember(0x2E, "Get", 0x40, 3, 0, 3).memberInfo(1, 2);
  writer.methodMember(0x2E, "GET", 0x40, 4, 0, 4).memberInfo(2, 2);
  writer.methodMember(0x2E, "Other", 0x40, 5, 0, 4).memberInfo(3, 2).u8(0x63);
  writer.procedureType(4, 1).param({"Self", 0x0B}, 2).param({"A", 0x33}, 2).u8(0x63);
  writer.procedureType(4, 1).param({"Self", 0x0B}, 2).u8(0x63);
  writer.typeDeclaration("IX", 0, 2).endOfUnit();
  ParsedUnit unit(writer.data());
  std::vector<std::string> headings;
  for (std::uint64_t symbol = 1; symbol <= 3; ++symbol)
    if (const auto *method = dynamic_cast<MethodMemberParser *>(unit->symbols.find(symbol)))
      headings.push_back(method->declaration().toString());
  EXPECT_EQ(headings, (std::vector<std::string>{"procedure Get(A: IX); overload;",
                                                "procedure GET; overload;", "procedure Other;"}));
}

// ---- real units (skipped without the corpus) ----

const fs::path kCorpus = UNITREV_CORPUS_DIR;

// The plain text of every class declaration of a unit, then the first line of each routine
// that implements a method (none for an abstract one), after a line naming the unit.
std::string methodTexts(const char *unitPath) {
  ParsedUnit unit(test::readFileBytes(kCorpus / unitPath), test::testSettings(false));
  std::string text = std::string("// ") + unitPath + '\n';
  for (const BaseParser *declaration : unit->declarations) {
    if (const auto *type = dynamic_cast<const TypeDeclareParser *>(declaration)) {
      if (dynamic_cast<const ClassBodyDefineParser *>(unit->typeAt(type->typeIndex)) != nullptr)
        text += type->text().toString() + '\n';
    } else if (const auto *routine = dynamic_cast<const FunctionDefineParser *>(declaration)) {
      if (routine->methodMember() != nullptr) {
        EXPECT_EQ(routine->sectionMask(), kImplementation) << routine->name;
        // Abstract methods' stubs write nothing.
        const DcuStringArray body = routine->implementationText();
        if (!body.empty())
          text += body.lines().front() + '\n';
      }
    }
  }
  return text;
}

// Methods of real classes: override of a parent in another unit (TThread.Execute), a
// constructor, message methods, virtual abstract methods and their overrides, a destructor,
// an overloaded form constructor; their implementations under the full name with the
// member's keyword, and no heading of theirs in the interface section.
TEST(MethodMemberParserTest, MethodsOfRealUnits) {
  const char *const units[] = {
      "SimaWB__IpMacScan/Release/Win32/PingThread.dcu",
      "SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/InvDrawGrid.dcu",
      "Nootekhnika__nooLite_ONE/Debug/Win32/CPortEsc.dcu",
      "luiz-andrade__sistema-patrimonio/Debug/Win32/uAlteracaoSenha.dcu",
  };
  std::string text;
  for (const char *unitPath : units) {
    if (!fs::exists(kCorpus / unitPath))
      GTEST_SKIP() << "no unit " << kCorpus / unitPath;
    text += methodTexts(unitPath);
  }
  test::expectGoldenText(text, fs::path(UNITREV_SOURCE_DIR) /
                                   "tests/parsers/types/golden/methods.pas");
}

} // namespace
} // namespace unitrev
