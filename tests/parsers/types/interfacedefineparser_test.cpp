#include "parsers/types/interfacedefineparser.hpp"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "parsers/types/typedeclareparser.hpp"
#include "support/declarationtexts.hpp"
#include "support/goldentext.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test::ParsedUnit;
using test::UnitWriter;

// The GUID as stored: Data1 to Data3 little-endian, Data4 in order.
const std::vector<std::uint8_t> kGuid = {0x29, 0x40, 0x2A, 0xDE, 0xF1, 0xAA, 0xE1, 0x9D,
                                         0xEF, 0xBD, 0x04, 0x63, 0xAD, 0x6F, 0x3D, 0x2E};
const std::string kGuidLine = "  ['{DE2A4029-AAF1-9DE1-EFBD-0463AD6F3D2E}']";

// Types 1 IInterface, 2 IDispatch, 3 Integer, then what the test writes; symbols 1 the unit,
// 2 System, 3 to 5 the imports, then the test's. The declaration names the type at typeIndex.
UnitWriter unitStart() {
  UnitWriter writer;
  writer.header().uses('d', {"System"},
                       {{'f', "IInterface"}, {'f', "IDispatch"}, {'f', "Integer"}});
  return writer;
}

// The plain text of the unit's one type declaration.
Lines declarationText(UnitWriter &writer, std::uint64_t typeIndex) {
  writer.typeDeclaration("IX", 0x40, typeIndex).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  for (const BaseParser *declaration : unit->declarations)
    if (dynamic_cast<const TypeDeclareParser *>(declaration) != nullptr)
      return declaration->text().lines();
  return {};
}

TEST(InterfaceDefineParserTest, OpeningForms) {
  struct OpeningCase {
    const char *fault;
    std::uint64_t parentType, methodCount;
    bool hasGuid;
    std::uint64_t flags;
    Lines text;
  };
  const OpeningCase cases[] = {
      // IInterface is every interface's parent; naming it adds nothing.
      {"parent IInterface", 1, 3, true, 0x01, {"IX = interface", kGuidLine, "end;"}},
      // The parent is the type that the second value names, not a fixed IInterface.
      {"named parent", 2, 7, true, 0x01, {"IX = interface(IDispatch)", kGuidLine, "end;"}},
      // Without flag 0x01 the 16 bytes are zeros, not a GUID to write.
      {"no GUID", 1, 3, false, 0, {"IX = interface", "end;"}},
      // IInterface itself has no parent; type 0 must not come out as "Unknown".
      {"no parent", 0, 3, true, 0x01, {"IX = interface", kGuidLine, "end;"}},
      // A dispinterface names IDispatch as its parent, which its keyword implies.
      {"dispinterface", 2, 7, true, 0x03, {"IX = dispinterface", kGuidLine, "end;"}},
  };
  for (const OpeningCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter::InterfaceHead head;
    head.parentType = c.parentType;
    head.methodCount = c.methodCount;
    if (c.hasGuid)
      head.guid = kGuid;
    head.flags = c.flags;
    UnitWriter writer = unitStart();
    writer.interfaceTypeWith(head).u8(0x63);
    EXPECT_EQ(declarationText(writer, 4), c.text);
  }
}

// A dispinterface property has three values; its access value tells readonly.
TEST(InterfaceDefineParserTest, DispatchInterfaceProperties) {
  struct PropertyCase {
    const char *fault;
    std::uint64_t access;
    Lines text;
  };
  const PropertyCase cases[] = {
      // 2: the dual interface has a getter only.
      {"read only",
       2,
       {"IX = dispinterface", kGuidLine, "  property Context: Integer readonly dispid 1610743812;",
        "end;"}},
      // 6: getter and setter, nothing to add.
      {"read and write",
       6,
       {"IX = dispinterface", kGuidLine, "  property Context: Integer dispid 1610743812;", "end;"}},
      // No unit shows another value; writing the property would state its access.
      {"unknown access", 4, {"IX = dispinterface", kGuidLine, "end;"}},
  };
  for (const PropertyCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer = unitStart();
    writer.interfaceTypeWith({.parentType = 2, .methodCount = 7, .guid = kGuid, .flags = 0x03});
    // Reading nine values, as in other interfaces, would run over the 0x9C record.
    writer.dispatchPropertyMember("Context", 3, c.access, 0x60020004).memberInfo(6, 4).u8(0x63);
    EXPECT_EQ(declarationText(writer, 4), c.text);
  }
}

// A dispinterface method keeps its dispatch number where other methods have their routine.
TEST(InterfaceDefineParserTest, DispatchInterfaceMethods) {
  UnitWriter writer = unitStart();
  // Type 4: the method's procedural type (Self, symbol 6); type 5 the dispinterface.
  writer.procedureType(4, 3).param({"Self", 0x33}, 5).u8(0x63);
  writer.interfaceTypeWith({.parentType = 2, .methodCount = 8, .guid = kGuid, .flags = 0x03});
  writer.methodMember(0x2E, "Count", 0x40, 7, 0x60020000, 4).memberInfo(7, 5).u8(0x63);
  EXPECT_EQ(declarationText(writer, 5),
            (Lines{"IX = dispinterface", kGuidLine, "  function Count: Integer; dispid 1610743808;",
                   "end;"}));
}

// A method reference type is an interface whose one method Invoke holds the heading.
TEST(InterfaceDefineParserTest, MethodReferenceTypes) {
  struct ReferenceCase {
    const char *fault;
    std::uint64_t flags;
    const char *method;
    Lines text;
  };
  const ReferenceCase cases[] = {
      {"reference to function",
       0x40,
       "Invoke",
       {"IX = reference to function(const Left: Integer): Integer;"}},
      // Without flag 0x40 an interface of one method Invoke stays an interface.
      {"plain interface",
       0,
       "Invoke",
       {"IX = interface", "  function Invoke(const Left: Integer): Integer;", "end;"}},
      // The heading is taken only from a method named Invoke.
      {"other method",
       0x40,
       "Call",
       {"IX = interface", "  function Call(const Left: Integer): Integer;", "end;"}},
  };
  for (const ReferenceCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter writer = unitStart();
    // Type 4: the method's procedural type, Self first (symbols 6 and 7); type 5 the interface.
    writer.procedureType(4, 3).param({"Self", 0x33}, 5).param({"Left", 0x31}, 3).u8(0x63);
    writer.interfaceTypeWith({.parentType = 1, .methodCount = 4, .flags = c.flags});
    writer.methodMember(0x2E, c.method, 0x40, 3, 0, 4).memberInfo(8, 5).u8(0x63);
    EXPECT_EQ(declarationText(writer, 5), c.text);
  }
}

// ---- real units (skipped without the corpus) ----

const fs::path kCorpus = UNITREV_CORPUS_DIR;

// An IInvokable descendant with a stdcall method; one whose parent is in another unit; from
// a type library: a dual interface, its dispinterface, the CoClass alias that comes before
// them, and an events dispinterface of methods only.
TEST(InterfaceDefineParserTest, InterfacesOfRealUnits) {
  const std::vector<test::CorpusUnit> units = {
      {"osmanatam__delphi-xe-factu/ delphi-xe-factu/WEBSERVICE_CLI/Debug/Win32/IwsPruebas1.dcu",
       {}},
      {"osmanatam__delphi-xe-factu/ delphi-xe-factu/WEBSERVICE/Debug/Win32/DMWsvDatos.dcu", {}},
      {"akondorsky__CBXWh_FireDAC/Lib/ESDK2Lib_TLB.dcu",
       {"PCSCInfo", "IPCSCInfo", "IPCSCInfoDisp", "_IPCSCMonitoringEvents", "IPCSCMonitoring"}},
  };
  if (!test::corpusHas(kCorpus, units))
    GTEST_SKIP() << "the units are not below " << kCorpus;
  const std::string text = test::declarationTexts(kCorpus, units, [](const BaseParser *type) {
    return dynamic_cast<const InterfaceDefineParser *>(type) != nullptr;
  });
  test::expectGoldenText(text, fs::path(UNITREV_SOURCE_DIR) /
                                   "tests/parsers/types/golden/interfaces.pas");
}

} // namespace
} // namespace unitrev
