#include "parsers/code/operandnames.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "reader/usedunits.hpp"
#include "support/parsedunit.hpp"
#include "support/shapeunits.hpp"
#include "support/unitwriter.hpp"

// GCC 12 takes the vectors of the case tables for read out of bounds when it inlines their
// copies (a false positive of its optimizer).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// The listing of the first routine of the unit that writer holds.
Lines listingOfFirstRoutine(const UnitWriter &writer) {
  ParsedUnit unit(writer.data(), test::testSettings(false, false));
  for (const BaseParser *declaration : unit->declarations)
    if (const auto *parsed = dynamic_cast<const FunctionDefineParser *>(declaration)) {
      DcuStringArray lines;
      parsed->listCode(lines);
      return lines.lines();
    }
  return {"no routine"};
}

// Types: 1 Integer, 2 void, 3 'G' of TX, 4 'F' TX with the fields FNext: TX at 4 and
// FCount: Integer at 8. Symbols: 1 System, 2 Integer, 3 FNext, 4 FCount, 5 '&' .TX (its VMT),
// 6 TX, then the routine (7) and its parameters and locals.
constexpr std::uint64_t kInteger = 1;
constexpr std::uint64_t kVoid = 2;
constexpr std::uint64_t kClass = 4;
constexpr std::uint64_t kVmtSymbol = 5;
constexpr std::uint64_t kRoutine = 7;
// The VMT: 88 bytes of fixed entries, then slots 0 to 3.
constexpr std::uint64_t kVmtSize = 88 + 16;
// flag1 of a variable in the EBP frame, and of one kept in a register.
constexpr std::uint64_t kInFrame = 0x33;
constexpr std::uint64_t kInRegister = 0x0B;

struct Variable {
  enum class Kind { Param, VarParam, Local } kind;
  const char *name;
  std::uint64_t flag1;
  std::uint64_t type;
  std::int64_t offset;
};

struct Routine {
  const char *name;
  std::uint64_t owner = kClass; // 0 for a plain routine
  std::uint8_t convention = 0;
  std::vector<Variable> variables;
};

// Self first, then the routine's own; its code after the VMT, whose slot 3 names the routine.
// selfReferences: offsets in the code of 32-bit addresses of the routine itself.
Lines list(const Routine &routine, const Bytes &code,
           const std::vector<std::uint64_t> &selfReferences = {}) {
  UnitWriter writer;
  writer.header().sourceFile("Unit1.pas").uses(0x64, {"System"}, {{'f', "Integer"}}).voidType();
  writer.classType(kClass, kVmtSize).classBody({.instanceSize = 12, .vmtSymbol = kVmtSymbol});
  writer.fieldMember("FNext", 1, kClass, 4).fieldMember("FCount", 1, kInteger, 8).u8(0x63);
  writer.classSymbol({".TX"}, 3).typeDeclaration("TX", 0, kClass);
  writer.routine({routine.name}, {.codeSize = code.size(),
                                  .resultType = kVoid,
                                  .value6 = routine.owner,
                                  .convention = routine.convention});
  for (const Variable &variable : routine.variables) {
    const UnitWriter::Decl decl{variable.name, variable.flag1};
    switch (variable.kind) {
    case Variable::Kind::Param:
      writer.param(decl, variable.type, variable.offset);
      break;
    case Variable::Kind::VarParam:
      writer.varParam(decl, variable.type, variable.offset);
      break;
    case Variable::Kind::Local:
      writer.local(decl, variable.type, variable.offset);
      break;
    }
  }
  writer.routineEnd();
  Bytes block(kVmtSize, 0);
  block.insert(block.end(), code.begin(), code.end());
  writer.codeBlock(block);
  std::vector<UnitWriter::FixupRow> fixups = {
      {0, 0, kVmtSymbol}, {88 + 12, 4, kRoutine}, {kVmtSize, 0, kRoutine}};
  for (const std::uint64_t offset : selfReferences)
    fixups.push_back({kVmtSize + offset, 4, kRoutine});
  writer.fixups(fixups).endOfUnit();
  return listingOfFirstRoutine(writer);
}

const Variable kSelf{Variable::Kind::Param, "Self", kInFrame, kClass, -4};

TEST(OperandNamesTest, NamesWhatIsCertainAndNothingElse) {
  const Routine method{"TX.Run",
                       kClass,
                       0,
                       {kSelf,
                        {Variable::Kind::Local, "Other", kInFrame, kClass, -8},
                        {Variable::Kind::Local, "N", kInFrame, kInteger, -0x0C},
                        {Variable::Kind::VarParam, "Ref", kInFrame, kClass, -0x10},
                        {Variable::Kind::Local, "R", kInRegister, kInteger, 3}}};
  const Bytes code = {0x55, 0x8B, 0xEC, 0x83, 0xC4, 0xF0, // push ebp; mov ebp, esp; add esp, -10h
                      0x89, 0x45, 0xFC,                   // mov [ebp-04h], eax
                      0x8B, 0x40, 0x04,        // mov eax, [eax+04h]: Self in eax on entry
                      0x8B, 0x50, 0x08,        // mov edx, [eax+08h]: FNext is a TX
                      0x8B, 0x45, 0xFC,        // mov eax, [ebp-04h]
                      0x8B, 0x10,              // mov edx, [eax]: the VMT
                      0xFF, 0x52, 0x0C,        // call dword ptr [edx+0Ch]: slot 3
                      0x8B, 0x40, 0x08,        // mov eax, [eax+08h]: the call changed eax
                      0x8B, 0x45, 0xF8,        // mov eax, [ebp-08h]
                      0x8B, 0x40, 0x08,        // mov eax, [eax+08h]: a local of a class
                      0x8B, 0x45, 0xF0,        // mov eax, [ebp-10h]
                      0x8B, 0x40, 0x08,        // mov eax, [eax+08h]: a var parameter's address
                      0x8B, 0x45, 0xFC,        // mov eax, [ebp-04h]
                      0x74, 0x03,              // jz @@0000002E
                      0x8B, 0x40, 0x08,        // mov eax, [eax+08h]
                      0x8B, 0x40, 0x08,        // mov eax, [eax+08h]: the jump lands here
                      0x8B, 0x45, 0xFC,        // mov eax, [ebp-04h]
                      0x8B, 0x40, 0x08,        // mov eax, [eax+08h]
                      0x8B, 0x40, 0x08,        // mov eax, [eax+08h]: the loop below comes back here
                      0xEB, 0xFB,              // jmp @@00000037
                      0x8B, 0x40, 0x08,        // mov eax, [eax+08h]: nothing falls through a jmp
                      0x8B, 0x5D, 0xF4,        // mov ebx, [ebp-0Ch]
                      0x8B, 0x45, 0x03,        // mov eax, [ebp+03h]: R's offset is a register
                      0x8B, 0xE5, 0x5D, 0xC3}; // mov esp, ebp; pop ebp; ret
  EXPECT_EQ(list(method, code), (Lines{
                                    "@@00000000:\tpush ebp",
                                    "@@00000001:\tmov ebp, esp",
                                    "@@00000003:\tadd esp, 0FFFFFFF0h",
                                    "@@00000006:\tmov [ebp-04h], eax\t// Self",
                                    "@@00000009:\tmov eax, [eax+04h]\t// Self.FNext",
                                    "@@0000000C:\tmov edx, [eax+08h]\t// Self.FNext.FCount",
                                    "@@0000000F:\tmov eax, [ebp-04h]\t// Self",
                                    "@@00000012:\tmov edx, [eax]",
                                    "@@00000014:\tcall dword ptr [edx+0Ch]\t// TX.Run",
                                    "@@00000017:\tmov eax, [eax+08h]",
                                    "@@0000001A:\tmov eax, [ebp-08h]\t// Other",
                                    "@@0000001D:\tmov eax, [eax+08h]\t// Other.FCount",
                                    "@@00000020:\tmov eax, [ebp-10h]\t// Ref",
                                    "@@00000023:\tmov eax, [eax+08h]",
                                    "@@00000026:\tmov eax, [ebp-04h]\t// Self",
                                    "@@00000029:\tjz @@0000002E",
                                    "@@0000002B:\tmov eax, [eax+08h]\t// Self.FCount",
                                    "@@0000002E:\tmov eax, [eax+08h]",
                                    "@@00000031:\tmov eax, [ebp-04h]\t// Self",
                                    "@@00000034:\tmov eax, [eax+08h]\t// Self.FCount",
                                    "@@00000037:\tmov eax, [eax+08h]",
                                    "@@0000003A:\tjmp @@00000037",
                                    "@@0000003C:\tmov eax, [eax+08h]",
                                    "@@0000003F:\tmov ebx, [ebp-0Ch]\t// N",
                                    "@@00000042:\tmov eax, [ebp+03h]",
                                    "@@00000045:\tmov esp, ebp",
                                    "@@00000047:\tpop ebp",
                                    "@@00000048:\tret",
                                }));
}

TEST(OperandNamesTest, NoNameWhereTheRoutineGivesNoCertainty) {
  struct Case {
    const char *what;
    Routine routine;
    Bytes code;
    Lines lines;
    std::vector<std::uint64_t> selfReferences = {};
  };
  const Case cases[] = {
      // Without push ebp; mov ebp, esp the offsets say nothing about ebp.
      {"frame offsets named without a frame",
       {"TX.Run", kClass, 0, {kSelf}},
       {0x89, 0x45, 0xFC, 0xC3},
       {"@@00000000:\tmov [ebp-04h], eax", "@@00000003:\tret"}},
      // A constructor gets its class in eax when it is to make the instance.
      {"constructor's eax taken for Self",
       {"TX.Create", kClass, 0, {kSelf, {Variable::Kind::Param, ".", kInFrame, kInteger, -5}}},
       {0x8B, 0x40, 0x08, 0xC3},
       {"@@00000000:\tmov eax, [eax+08h]", "@@00000003:\tret"}},
      // Only register calls pass Self in eax.
      {"stdcall Self taken from eax",
       {"TX.Run", kClass, 0x83, {kSelf}},
       {0x8B, 0x40, 0x08, 0xC3},
       {"@@00000000:\tmov eax, [eax+08h]", "@@00000003:\tret"}},
      // A plain routine has no Self.
      {"plain routine given a Self",
       {"Run", 0, 0, {{Variable::Kind::Param, "P", kInFrame, kInteger, -4}}},
       {0x8B, 0x40, 0x08, 0xC3},
       {"@@00000000:\tmov eax, [eax+08h]", "@@00000003:\tret"}},
      // An unknown instruction forgets what eax held.
      {"eax kept over xchg",
       {"TX.Run", kClass, 0, {kSelf}},
       {0x92, 0x8B, 0x40, 0x08, 0xC3},
       {"@@00000000:\txchg edx, eax", "@@00000001:\tmov eax, [eax+08h]", "@@00000004:\tret"}},
      // An address the routine takes of itself is a place the code is entered from elsewhere.
      {"handler entry taken for a fall-through",
       {"TX.Run", kClass, 0, {kSelf}},
       {0x68, 0x05, 0, 0, 0, 0x8B, 0x40, 0x08, 0xC3},
       {"@@00000000:\tpush offset @@00000005", "@@00000005:\tmov eax, [eax+08h]",
        "@@00000008:\tret"},
       {1}},
      // Writing al changes eax.
      {"partial write kept the object",
       {"TX.Run", kClass, 0, {kSelf}},
       {0xB0, 0x01, 0x8B, 0x40, 0x08, 0xC3},
       {"@@00000000:\tmov al, 01h", "@@00000002:\tmov eax, [eax+08h]", "@@00000005:\tret"}},
      // Only a VMT of the unit's own class names a slot, and a slot the VMT has.
      {"slot outside the VMT named",
       {"TX.Run", kClass, 0, {kSelf}},
       {0x8B, 0x10, 0xFF, 0x52, 0x40, 0xC3},
       {"@@00000000:\tmov edx, [eax]", "@@00000002:\tcall dword ptr [edx+40h]",
        "@@00000005:\tret"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(list(c.routine, c.code, c.selfReferences), c.lines);
  }
}

// A unit with a parent class, a dynamic method and an interface. Types: 1 Integer, 2 void,
// 3 'G' of TBase, 4 'F' TBase with FOwner: Integer at 4, 5 'G' of TX, 6 'F' TX (parent TBase)
// with FCount: Integer at 8 and the dynamic method Run of index -20 (FFECh), 7 IX whose slot 3
// is Go. Symbols: 1 System, 2 Integer, 3 @CallDynaInst, 4 @CallDynaClass, 5 FOwner, 6 .TBase,
// 7 TBase, 8 FCount, 9 Run, 10 .TX, 11 TX, 12 Go, 13 IX, 14 the routine TX.Run.
constexpr std::uint64_t kBase = 4;
constexpr std::uint64_t kDerived = 6;
constexpr std::uint64_t kInterface = 7;
constexpr std::uint64_t kCallDynamicOfInstance = 3;
constexpr std::uint64_t kCallDynamicOfClass = 4;
constexpr std::uint64_t kDerivedRoutine = 14;
constexpr std::uint8_t kDynamicMethod = 0x80;
constexpr std::uint8_t kVirtualMethod = 0x40;

// A piece of the routine's code: when `calls` is not 0, a call of it (E8 and the distance its
// fixup fills in), then the bytes.
struct Piece {
  Bytes bytes;
  std::uint64_t calls = 0;
};

// TX.Run with Self (eax, kept at [ebp-04h]) and the locals Intf: IX at -8, Base: TBase at
// -0Ch and the var parameter RefIntf: IX at -10h.
Lines listDerived(const std::vector<Piece> &pieces) {
  UnitWriter writer;
  writer.header()
      .sourceFile("Unit1.pas")
      .uses(0x64, {"System"}, {{'f', "Integer"}, {'g', "@CallDynaInst"}, {'g', "@CallDynaClass"}})
      .voidType();
  writer.classType(kBase, kVmtSize).classBody({.instanceSize = 8, .vmtSymbol = 6});
  writer.fieldMember("FOwner", 1, kInteger, 4).u8(0x63);
  writer.classSymbol({".TBase"}, 3).typeDeclaration("TBase", 0, kBase);
  writer.classType(kDerived, kVmtSize)
      .classBody({.parentType = kBase, .instanceSize = 12, .vmtSymbol = 10});
  writer.fieldMember("FCount", 1, kInteger, 8)
      .methodMember(0x2E, "Run", kDynamicMethod, -20, kDerivedRoutine, 0)
      .u8(0x63);
  writer.classSymbol({".TX"}, 5).typeDeclaration("TX", 0, kDerived);
  writer.interfaceTypeWith({.methodCount = 4}).methodMember(0x2E, "Go", kVirtualMethod, 3, 0, 0);
  writer.u8(0x63).typeDeclaration("IX", 0, kInterface);
  Bytes code;
  std::vector<UnitWriter::FixupRow> fixups = {
      {0, 0, 6}, {kVmtSize, 0, 10}, {2 * kVmtSize, 0, kDerivedRoutine}};
  for (const Piece &piece : pieces) {
    if (piece.calls != 0) {
      fixups.push_back({2 * kVmtSize + code.size() + 1, 5, piece.calls});
      code.insert(code.end(), {0xE8, 0, 0, 0, 0});
    }
    code.insert(code.end(), piece.bytes.begin(), piece.bytes.end());
  }
  writer.routine({"TX.Run"}, {.codeSize = code.size(), .resultType = kVoid, .value6 = kDerived});
  writer.param({"Self", kInFrame}, kDerived, -4)
      .local({"Intf", kInFrame}, kInterface, -8)
      .local({"Base", kInFrame}, kBase, -0x0C)
      .varParam({"RefIntf", kInFrame}, kInterface, -0x10)
      .routineEnd();
  Bytes block(2 * kVmtSize, 0);
  block.insert(block.end(), code.begin(), code.end());
  writer.codeBlock(block).fixups(fixups).endOfUnit();
  return listingOfFirstRoutine(writer);
}

// push ebp; mov ebp, esp; mov [ebp-04h], eax, and the end of the frame.
const Piece kFrameStart{{0x55, 0x8B, 0xEC, 0x89, 0x45, 0xFC}};
const Piece kFrameEnd{{0x8B, 0xE5, 0x5D, 0xC3}};
const Lines kFrameStartLines = {"@@00000000:\tpush ebp", "@@00000001:\tmov ebp, esp",
                                "@@00000003:\tmov [ebp-04h], eax\t// Self"};

TEST(OperandNamesTest, NamesInheritedFieldsDynamicAndInterfaceCalls) {
  const Lines lines = listDerived({
      kFrameStart,
      {{0x8B, 0xD8}},                               // mov ebx, eax
      {{0x8B, 0x43, 0x04}, kCallDynamicOfClass},    // a call keeps ebx; FOwner is TBase's
      {{0x8B, 0x45, 0xFC, 0x66, 0xBE, 0xEC, 0xFF}}, // mov eax, [ebp-04h]; mov si, 0FFECh
      {{0x8B, 0x45, 0xFC, 0x8B, 0x00, 0x66, 0xBE, 0xEC, 0xFF}, kCallDynamicOfInstance}, // the VMT
      {{0x8B, 0x45, 0xF8, 0x8B, 0x10}, kCallDynamicOfClass}, // mov eax, [ebp-08h]; mov edx, [eax]
      {{0xFF, 0x52, 0x0C}},                                  // call dword ptr [edx+0Ch]
      kFrameEnd,
  });
  EXPECT_EQ(lines, (Lines{
                       kFrameStartLines[0],
                       kFrameStartLines[1],
                       kFrameStartLines[2],
                       "@@00000006:\tmov ebx, eax",
                       "@@00000008:\tcall System.@CallDynaClass",
                       "@@0000000D:\tmov eax, [ebx+04h]\t// Self.FOwner",
                       "@@00000010:\tmov eax, [ebp-04h]\t// Self",
                       "@@00000013:\tmov si, 0FFECh",
                       "@@00000017:\tcall System.@CallDynaInst\t// TX.Run",
                       "@@0000001C:\tmov eax, [ebp-04h]\t// Self",
                       "@@0000001F:\tmov eax, [eax]",
                       "@@00000021:\tmov si, 0FFECh",
                       "@@00000025:\tcall System.@CallDynaClass\t// TX.Run",
                       "@@0000002A:\tmov eax, [ebp-08h]\t// Intf",
                       "@@0000002D:\tmov edx, [eax]",
                       "@@0000002F:\tcall dword ptr [edx+0Ch]\t// IX.Go",
                       "@@00000032:\tmov esp, ebp",
                       "@@00000034:\tpop ebp",
                       "@@00000035:\tret",
                   }));
}

TEST(OperandNamesTest, NoNameForACallThatIsNotCertain) {
  struct Case {
    const char *what;
    std::vector<Piece> pieces;
    Lines body; // after the frame's start, before its end
  };
  const Case cases[] = {
      {"index of another dynamic method",
       {{{0x8B, 0x45, 0xFC, 0x66, 0xBE, 0xEB, 0xFF}}, {{}, kCallDynamicOfInstance}},
       {"@@00000006:\tmov eax, [ebp-04h]\t// Self", "@@00000009:\tmov si, 0FFEBh",
        "@@0000000D:\tcall System.@CallDynaInst"}},
      {"index that si does not certainly hold",
       {{{0x8B, 0x45, 0xFC, 0x8B, 0xF0}}, {{}, kCallDynamicOfInstance}},
       {"@@00000006:\tmov eax, [ebp-04h]\t// Self", "@@00000009:\tmov esi, eax",
        "@@0000000B:\tcall System.@CallDynaInst"}},
      {"index taken as kept by the helper",
       {{{0x8B, 0x45, 0xFC, 0x66, 0xBE, 0xEC, 0xFF}},
        {{0x8B, 0x45, 0xFC}, kCallDynamicOfInstance},
        {{}, kCallDynamicOfInstance}},
       {"@@00000006:\tmov eax, [ebp-04h]\t// Self", "@@00000009:\tmov si, 0FFECh",
        "@@0000000D:\tcall System.@CallDynaInst\t// TX.Run",
        "@@00000012:\tmov eax, [ebp-04h]\t// Self", "@@00000015:\tcall System.@CallDynaInst"}},
      {"object taken for its class",
       {{{0x66, 0xBE, 0xEC, 0xFF, 0x8B, 0x45, 0xFC}}, {{}, kCallDynamicOfClass}},
       {"@@00000006:\tmov si, 0FFECh", "@@0000000A:\tmov eax, [ebp-04h]\t// Self",
        "@@0000000D:\tcall System.@CallDynaClass"}},
      {"interface slot that IX does not declare",
       {{{0x8B, 0x45, 0xF8, 0x8B, 0x10, 0xFF, 0x52, 0x10}}},
       {"@@00000006:\tmov eax, [ebp-08h]\t// Intf", "@@00000009:\tmov edx, [eax]",
        "@@0000000B:\tcall dword ptr [edx+10h]"}},
      // A var parameter's slot holds the address of the interface variable.
      {"var parameter taken for the interface",
       {{{0x8B, 0x45, 0xF0, 0x8B, 0x10, 0xFF, 0x52, 0x0C}}},
       {"@@00000006:\tmov eax, [ebp-10h]\t// RefIntf", "@@00000009:\tmov edx, [eax]",
        "@@0000000B:\tcall dword ptr [edx+0Ch]"}},
      // A parent's fields are inherited, a child's are not the parent's.
      {"child's field in the parent",
       {{{0x8B, 0x45, 0xF4, 0x8B, 0x40, 0x08}}},
       {"@@00000006:\tmov eax, [ebp-0Ch]\t// Base", "@@00000009:\tmov eax, [eax+08h]"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Piece> pieces = {kFrameStart};
    pieces.insert(pieces.end(), c.pieces.begin(), c.pieces.end());
    pieces.push_back(kFrameEnd);
    Lines expected = kFrameStartLines;
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    const Lines lines = listDerived(pieces);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.begin(), lines.end() - 3), expected);
  }
}

TEST(OperandNamesTest, ClassesOfUsedUnitsNameTheirFieldsAndVirtualMethods) {
  // procedure Paint(C: TCircle), TCircle of Shapes. Types: 1 TCircle, 2 void. Symbols:
  // 1 Shapes, 2 TCircle, 3 Paint.
  const Bytes code = {0x55, 0x8B, 0xEC, 0x51, // push ebp; mov ebp, esp; push ecx
                      0x89, 0x45, 0xFC,       // mov [ebp-04h], eax
                      0x8B, 0x45, 0xFC,       // mov eax, [ebp-04h]
                      0x8B, 0x50, 0x0C,       // mov edx, [eax+0Ch]: a field of TCircle
                      0x8B, 0x40, 0x08,       // mov eax, [eax+08h]: one of its parent, a TShape
                      0x8B, 0x50, 0x0C,       // mov edx, [eax+0Ch]: none of TShape
                      0x8B, 0x10,             // mov edx, [eax]
                      0xFF, 0x12,             // call dword ptr [edx]: TShape's slot 0
                      0x8B, 0x45, 0xFC,       // mov eax, [ebp-04h]
                      0x8B, 0x10,             // mov edx, [eax]
                      0xFF, 0x52, 0x04,       // call dword ptr [edx+04h]: TCircle's slot 1
                      0x59, 0x5D, 0xC3};      // pop ecx; pop ebp; ret
  UnitWriter writer;
  writer.header().sourceFile("Canvas.pas");
  writer.uses(0x64, {"Shapes"}, {{'f', "TCircle", test::kCircleHash}}).voidType();
  writer.routine({"Paint"}, {.codeSize = code.size(), .resultType = 2});
  writer.param({"C", kInFrame}, 1, -4).routineEnd();
  writer.codeBlock(code).fixups({{0, 0, 3}}).endOfUnit();
  const Settings settings = test::testSettings(false, false);
  test::ShapesSource source;
  UsedUnits used(source, settings);
  DcuParser unit(settings);
  unit.useUnits(&used);
  unit.init(writer.data());
  unit.parse();
  const auto &paint = dynamic_cast<const FunctionDefineParser &>(*unit.declarations.back());
  DcuStringArray lines;
  paint.listCode(lines);
  EXPECT_EQ(lines.lines(), (Lines{
                               "@@00000000:\tpush ebp",
                               "@@00000001:\tmov ebp, esp",
                               "@@00000003:\tpush ecx",
                               "@@00000004:\tmov [ebp-04h], eax\t// C",
                               "@@00000007:\tmov eax, [ebp-04h]\t// C",
                               "@@0000000A:\tmov edx, [eax+0Ch]\t// C.FRadius",
                               "@@0000000D:\tmov eax, [eax+08h]\t// C.FOwner",
                               "@@00000010:\tmov edx, [eax+0Ch]",
                               "@@00000013:\tmov edx, [eax]",
                               "@@00000015:\tcall dword ptr [edx]\t// TShape.Draw",
                               "@@00000017:\tmov eax, [ebp-04h]\t// C",
                               "@@0000001A:\tmov edx, [eax]",
                               "@@0000001C:\tcall dword ptr [edx+04h]\t// TCircle.Area",
                               "@@0000001F:\tpop ecx",
                               "@@00000020:\tpop ebp",
                               "@@00000021:\tret",
                           }));
}

} // namespace
} // namespace unitrev
