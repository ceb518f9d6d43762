#include "parsers/code/codelisting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

// GCC 12 takes the vectors of the case table, built with designated initializers, for
// uninitialized in the table's static initialization (a false positive of its optimizer).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// Symbols of the unit that every listing below comes from: System, its imports, then the
// routines Before, Proc (the one listed) and After.
constexpr std::uint64_t kHandleFinally = 3;
constexpr std::uint64_t kHandleOnException = 4;
constexpr std::uint64_t kOther = 5;
constexpr std::uint64_t kSelf = 7;
constexpr std::uint64_t kVoid = 2;
// Before's code comes first in the block, so Proc's fixups are keyed from this offset.
const Bytes kBeforeCode = {0xC3, 0xC3, 0xC3};

struct Fixup {
  std::uint64_t offset; // in Proc's code
  std::uint64_t symbol;
};

struct Listing {
  Lines lines; // between "asm" and "end;"
  Lines console;
};

struct Options {
  bool debug = false;
  bool indent = false;
  Bytes after = {}; // the code block's bytes after Proc's code
};

Listing list(const Bytes &code, const std::vector<Fixup> &fixups = {},
             const Options &options = {}) {
  UnitWriter writer;
  writer.header()
      .sourceFile("Unit1.pas")
      .uses(
          0x64, {"System"},
          {{'f', "Integer"}, {'g', "@HandleFinally"}, {'g', "@HandleOnException"}, {'g', "Other"}})
      .voidType();
  writer.routine({"Before"}, {.codeSize = kBeforeCode.size(), .resultType = kVoid}).routineEnd();
  writer.routine({"Proc"}, {.codeSize = code.size(), .resultType = kVoid}).routineEnd();
  writer.routine({"After"}, {.codeSize = options.after.size(), .resultType = kVoid}).routineEnd();
  Bytes block = kBeforeCode;
  block.insert(block.end(), code.begin(), code.end());
  block.insert(block.end(), options.after.begin(), options.after.end());
  writer.codeBlock(block);
  // Decoys inside Before: a listing that forgot where Proc starts would find them.
  std::vector<UnitWriter::FixupRow> rows = {{1, 0, kOther}, {2, 0, kOther}};
  for (const Fixup &fixup : fixups)
    rows.push_back({kBeforeCode.size() + fixup.offset, 1, fixup.symbol});
  std::sort(rows.begin(), rows.end(),
            [](const auto &a, const auto &b) { return a.codeOffset < b.codeOffset; });
  writer.fixups(rows).endOfUnit();

  Listing result;
  Settings settings = test::testSettings(options.debug, options.indent);
  settings.console = [&result](std::string_view line) { result.console.emplace_back(line); };
  ParsedUnit unit(writer.data(), settings);
  for (const BaseParser *declaration : unit->declarations) {
    const auto *routine = dynamic_cast<const FunctionDefineParser *>(declaration);
    if (routine == nullptr || routine->name != "Proc")
      continue;
    const Lines body = routine->implementationText().lines();
    // The heading, "asm", the listing, "end;" and the blank line.
    EXPECT_GE(body.size(), 4u);
    EXPECT_EQ(body[1], "asm");
    EXPECT_EQ(body[body.size() - 2], "end;");
    result.lines.assign(body.begin() + 2, body.end() - 2);
  }
  return result;
}

// A routine with one try/finally block.
const Bytes kTryFinally = {0x55, 0x8B, 0xEC, 0x33, 0xC0, 0x55, 0x68, 0x21, 0x00, 0x00, 0x00,
                           0x64, 0xFF, 0x30, 0x64, 0x89, 0x20, 0x90, 0x33, 0xC0, 0x5A, 0x59,
                           0x59, 0x64, 0x89, 0x10, 0x68, 0x28, 0x00, 0x00, 0x00, 0x90, 0xC3,
                           0xE9, 0x00, 0x00, 0x00, 0x00, 0xEB, 0xF7, 0x5D, 0xC3};
// The two pushes name the routine itself, the jump the runtime's finally handler.
const std::vector<Fixup> kTryFinallyFixups = {{0x07, kSelf}, {0x1B, kSelf}, {0x22, kHandleFinally}};

TEST(CodeListingTest, TryFinallyBlockPlain) {
  const Listing listing = list(kTryFinally, kTryFinallyFixups);
  EXPECT_EQ(listing.lines, (Lines{
                               "@@00000000:\tpush ebp",
                               "@@00000001:\tmov ebp, esp",
                               "// try begin",
                               "@@00000003:\txor eax, eax",
                               "@@00000005:\tpush ebp",
                               "@@00000006:\tpush offset @@00000021",
                               "@@0000000B:\tpush dword ptr fs:[eax]",
                               "@@0000000E:\tmov fs:[eax], esp",
                               "// try end",
                               "@@00000011:\tnop",
                               "// finally start begin",
                               "@@00000012:\txor eax, eax",
                               "@@00000014:\tpop edx",
                               "@@00000015:\tpop ecx",
                               "@@00000016:\tpop ecx",
                               "@@00000017:\tmov fs:[eax], edx",
                               "@@0000001A:\tpush offset @@00000028",
                               "// finally start end",
                               "// finally processing begin",
                               "@@0000001F:\tnop",
                               "// finally processing end",
                               "// finally stop begin",
                               "@@00000020:\tret",
                               "@@00000021:\tjmp System.@HandleFinally",
                               "@@00000026:\tjmp @@0000001F",
                               "// finally stop end",
                               "// try finally block end",
                               "@@00000028:\tpop ebp",
                               "@@00000029:\tret",
                           }));
  EXPECT_TRUE(listing.console.empty());
}

TEST(CodeListingTest, TryFinallyBlockWithIndentAndDebug) {
  const Listing listing = list(kTryFinally, kTryFinallyFixups, {.debug = true, .indent = true});
  EXPECT_EQ(listing.lines,
            (Lines{
                "@@00000000:\tpush       ebp\t// 55",
                "@@00000001:\tmov        ebp, esp\t// 8B EC",
                "// try begin",
                "@@00000003:\txor        eax, eax\t// 33 C0",
                "@@00000005:\tpush       ebp\t// 55",
                "@@00000006:\tpush       offset @@00000021\t// 7: Proc\t// 68 21 00 00 00",
                "@@0000000B:\tpush       dword ptr fs:[eax]\t// 64 FF 30",
                "@@0000000E:\tmov        fs:[eax], esp\t// 64 89 20",
                "// try end",
                "@@00000011:\tnop        \t// 90",
                "// finally start begin",
                "@@00000012:\txor        eax, eax\t// 33 C0",
                "@@00000014:\tpop        edx\t// 5A",
                "@@00000015:\tpop        ecx\t// 59",
                "@@00000016:\tpop        ecx\t// 59",
                "@@00000017:\tmov        fs:[eax], edx\t// 64 89 10",
                "@@0000001A:\tpush       offset @@00000028\t// 7: Proc\t// 68 28 00 00 00",
                "// finally start end",
                "// finally processing begin",
                "@@0000001F:\tnop        \t// 90",
                "// finally processing end",
                "// finally stop begin",
                "@@00000020:\tret        \t// C3",
                "@@00000021:\tjmp        System.@HandleFinally\t// 3: System.@HandleFinally\t"
                "// E9 00 00 00 00",
                "@@00000026:\tjmp        @@0000001F\t// EB F7",
                "// finally stop end",
                "// try finally block end",
                "@@00000028:\tpop        ebp\t// 5D",
                "@@00000029:\tret        \t// C3",
            }));
}

struct InstructionCase {
  const char *what; // the fault the case guards against
  Bytes code;
  std::vector<Fixup> fixups;
  Options options;
  Lines lines;
};

// Each case listed alone: the lines it expects and no console line.
template <std::size_t N> void expectListings(const InstructionCase (&cases)[N]) {
  for (const InstructionCase &c : cases) {
    SCOPED_TRACE(c.what);
    const Listing listing = list(c.code, c.fixups, c.options);
    EXPECT_EQ(listing.lines, c.lines);
    EXPECT_TRUE(listing.console.empty());
  }
}

const InstructionCase kInstructionCases[] = {
    {"empty routine lists nothing", {}, {}, {}, {}},
    // The mnemonic's own blank goes with the line's end.
    {"lone return", {0xC3}, {}, {}, {"@@00000000:\tret"}},
    {"register operands", {0x8B, 0xC3}, {}, {}, {"@@00000000:\tmov eax, ebx"}},
    // Indent: operands start in the twelfth column after the tab.
    {"indented operands", {0x8B, 0xC3}, {}, {.indent = true}, {"@@00000000:\tmov        eax, ebx"}},
    {"indented prefix", {0xF3, 0xA5}, {}, {.indent = true}, {"@@00000000:\trep        movsd"}},
    {"plain prefix", {0xF3, 0xA5}, {}, {}, {"@@00000000:\trep movsd"}},
    {"repne", {0xF2, 0xAE}, {}, {}, {"@@00000000:\trepne scasb"}},
    // A prefix that fills its column pushes the mnemonic, which is not filled again.
    {"lock with memory operand",
     {0xF0, 0x0F, 0xB1, 0x0A},
     {},
     {.indent = true},
     {"@@00000000:\tlock       cmpxchg [edx], ecx"}},
    // Debug: the bytes of the instruction after a tab; only the line's end is trimmed.
    {"debug bytes", {0x55}, {}, {.debug = true}, {"@@00000000:\tpush ebp\t// 55"}},
    {"debug keeps the mnemonic blank", {0xC3}, {}, {.debug = true}, {"@@00000000:\tret \t// C3"}},
    {"debug and indent",
     {0xC3},
     {},
     {.debug = true, .indent = true},
     {"@@00000000:\tret        \t// C3"}},
    // Memory operands in brackets; the forms of sizes and segments have a table of their own.
    {"base and displacement", {0x8B, 0x45, 0xFC}, {}, {}, {"@@00000000:\tmov eax, [ebp-04h]"}},
    {"scaled index", {0x8B, 0x44, 0x8A, 0x08}, {}, {}, {"@@00000000:\tmov eax, [edx+ecx*4+08h]"}},
    // An absolute address is a number: a 0 before a letter, as an assembler needs.
    {"absolute address",
     {0xA1, 0x00, 0x00, 0xFF, 0xFF},
     {},
     {},
     {"@@00000000:\tmov eax, [0FFFF0000h]"}},
    {"segment override dropped", {0x64, 0x8B, 0x00}, {}, {}, {"@@00000000:\tmov eax, fs:[eax]"}},
    // Immediates get a 0 when their text starts with a letter, at every width.
    {"sign-extended byte", {0x83, 0xC4, 0xF8}, {}, {}, {"@@00000000:\tadd esp, 0FFFFFFF8h"}},
    {"byte", {0xB0, 0xFF}, {}, {}, {"@@00000000:\tmov al, 0FFh"}},
    {"word", {0x66, 0xB8, 0x00, 0xA0}, {}, {}, {"@@00000000:\tmov ax, 0A000h"}},
    {"dword", {0xB8, 0xFF, 0xFF, 0xFF, 0xFF}, {}, {}, {"@@00000000:\tmov eax, 0FFFFFFFFh"}},
    {"digit first", {0x6A, 0x05}, {}, {}, {"@@00000000:\tpush 00000005h"}},
    {"return with immediate", {0xC2, 0x08, 0x00}, {}, {}, {"@@00000000:\tret 0008h"}},
    // Relative branches without a fixup show the target's label.
    {"call label", {0xE8, 0x00, 0x00, 0x00, 0x00}, {}, {}, {"@@00000000:\tcall @@00000005"}},
    {"indirect call keeps its operand",
     {0xFF, 0x52, 0x0C},
     {},
     {},
     {"@@00000000:\tcall dword ptr [edx+0Ch]"}},
    // With a fixup the symbol replaces the branch target, also in debug mode with its number.
    {"call symbol", {0xE8, 0x00, 0x00, 0x00, 0x00}, {{1, kOther}}, {}, {"@@00000000:\tcall Other"}},
    {"call symbol debug",
     {0xE8, 0x00, 0x00, 0x00, 0x00},
     {{1, kOther}},
     {.debug = true},
     {"@@00000000:\tcall Other\t// 5: Other\t// E8 00 00 00 00"}},
    // The symbol and its addend take the displacement's place; the registers stay.
    {"memory symbol",
     {0x8B, 0x80, 0x10, 0x00, 0x00, 0x00},
     {{2, kOther}},
     {},
     {"@@00000000:\tmov eax, [eax+Other+10h]"}},
    // An address loaded as a number: a label for the routine itself, else "offset".
    {"offset of itself",
     {0xB8, 0x3C, 0x00, 0x00, 0x00},
     {{1, kSelf}},
     {},
     {"@@00000000:\tmov eax, offset @@0000003C"}},
    {"offset of a symbol",
     {0xB8, 0x3C, 0x00, 0x00, 0x00},
     {{1, kOther}},
     {},
     {"@@00000000:\tmov eax, offset Other+3Ch"}},
    {"16-bit immediate keeps its number",
     {0x66, 0xB8, 0x34, 0x12},
     {{2, kOther}},
     {},
     {"@@00000000:\tmov ax, 1234h"}},
    // A sign-extended 8-bit immediate cannot hold an address: sub dword ptr [X], 1 keeps
    // its 1 when the fixup lies in the address.
    {"byte immediate beside a named address",
     {0x83, 0x2D, 0x00, 0x00, 0x00, 0x00, 0x01},
     {{2, kOther}},
     {},
     {"@@00000000:\tsub dword ptr [Other], 00000001h"}},
    // A pushed address with a fixup is an offset; an addend above 2 GB counts back.
    {"pushed address",
     {0x68, 0x00, 0x00, 0x00, 0xF0},
     {{1, kOther}},
     {},
     {"@@00000000:\tpush offset Other-10000000h"}},
    // Each operand gets the name of the fixup in its own field, and only that one.
    {"both operands named",
     {0xC7, 0x05, 0, 0, 0, 0, 1, 0, 0, 0},
     {{2, kOther}, {6, kSelf}},
     {.debug = true},
     {"@@00000000:\tmov dword ptr [Other], offset @@00000001\t// 5: Other, 7: Proc\t"
      "// C7 05 00 00 00 00 01 00 00 00"}},
    {"address named, immediate kept",
     {0xC7, 0x45, 0xE8, 0, 0, 0, 0},
     {{3, kOther}},
     {},
     {"@@00000000:\tmov dword ptr [ebp-18h], offset Other"}},
    // No opcode byte holds a fixup: one there marks a data word.
    {"fixup on the opcode",
     {0xB8, 0x05, 0x00, 0x00, 0xC3},
     {{0, kOther}},
     {},
     {"@@00000000:\tdd offset Other+5B8h", "@@00000004:\tret"}},
    // A fixup across the fields of an instruction names no operand; debug mode shows it.
    {"fixup inside the modrm",
     {0x8B, 0x80, 0x10, 0x00, 0x00, 0x00},
     {{3, kOther}},
     {.debug = true},
     {"@@00000000:\tmov eax, [eax+00000010h]\t// 5: Other\t// 8B 80 10 00 00 00"}},
    // Bytes after the last return are data, up to 16 in a line; C3 as a number needs its 0.
    {"data after return",
     {0xC3, 0x90, 0x90},
     {},
     {},
     {"@@00000000:\tret", "@@00000001:\tdb 90h, 90h"}},
    {"indented data",
     {0xC3, 0x90, 0xC3},
     {},
     {.indent = true},
     {"@@00000000:\tret", "@@00000001:\tdb         90h, 0C3h"}},
    {"long data run",
     {0xC3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
     {},
     {},
     {"@@00000000:\tret",
      "@@00000001:\tdb 00h, 01h, 02h, 03h, 04h, 05h, 06h, 07h, 08h, 09h, 0Ah, 0Bh, 0Ch, 0Dh, 0Eh, "
      "0Fh",
      "@@00000011:\tdb 10h"}},
    // Data lines never carry the bytes comment.
    {"debug data",
     {0xC3, 0xC3},
     {},
     {.debug = true},
     {"@@00000000:\tret \t// C3", "@@00000001:\tdb 0C3h"}},
    // A forward branch keeps the listing going past a return.
    {"branch over a return",
     {0x74, 0x01, 0xC3, 0xC3, 0x90},
     {},
     {},
     {"@@00000000:\tjz @@00000003", "@@00000002:\tret", "@@00000003:\tret", "@@00000004:\tdb 90h"}},
    // A branch back to an earlier offset does not.
    {"branch back",
     {0x90, 0xEB, 0xFD, 0xC3, 0x90},
     {},
     {},
     {"@@00000000:\tnop", "@@00000001:\tjmp @@00000000", "@@00000003:\tret",
      "@@00000004:\tdb 90h"}},
    // A branch with a fixup records no target.
    {"named jump",
     {0xE9, 0x00, 0x00, 0x00, 0x00, 0xC3, 0x90},
     {{1, kOther}},
     {},
     {"@@00000000:\tjmp Other", "@@00000005:\tret", "@@00000006:\tdb 90h"}},
};

TEST(CodeListingTest, Instructions) { expectListings(kInstructionCases); }

// Memory operands as Delphi's assembler writes them: the size keyword only where no register
// operand of the same width fixes it, the segment override before the bracket.
const InstructionCase kMemoryOperandCases[] = {
    {"byte keyword lost",
     {0xC6, 0x45, 0xF0, 0x01},
     {},
     {},
     {"@@00000000:\tmov byte ptr [ebp-10h], 01h"}},
    {"word keyword lost",
     {0x66, 0xC7, 0x00, 0x34, 0x12},
     {},
     {},
     {"@@00000000:\tmov word ptr [eax], 1234h"}},
    {"dword keyword lost", {0xFF, 0x30}, {}, {}, {"@@00000000:\tpush dword ptr [eax]"}},
    {"fword keyword lost", {0x0F, 0x01, 0x10}, {}, {}, {"@@00000000:\tlgdt fword ptr [eax]"}},
    {"qword keyword lost", {0xDD, 0x00}, {}, {}, {"@@00000000:\tfld qword ptr [eax]"}},
    {"tbyte keyword lost", {0xDB, 0x28}, {}, {}, {"@@00000000:\tfld tbyte ptr [eax]"}},
    // A width without a keyword of its own: the bracket alone.
    {"fxsave given a keyword", {0x0F, 0xAE, 0x00}, {}, {}, {"@@00000000:\tfxsave [eax]"}},
    {"register of the same width", {0x88, 0x45, 0xFC}, {}, {}, {"@@00000000:\tmov [ebp-04h], al"}},
    {"register of another width",
     {0x0F, 0xB7, 0x00},
     {},
     {},
     {"@@00000000:\tmovzx eax, word ptr [eax]"}},
    {"shift count taken for the width",
     {0xD3, 0x20},
     {},
     {},
     {"@@00000000:\tshl dword ptr [eax], cl"}},
    {"xmm register of the same width",
     {0x0F, 0x28, 0x00},
     {},
     {},
     {"@@00000000:\tmovaps xmm0, [eax]"}},
    {"xmm register of another width",
     {0xF2, 0x0F, 0x10, 0x00},
     {},
     {},
     {"@@00000000:\tmovsd xmm0, qword ptr [eax]"}},
    {"lea given a size",
     {0x8D, 0x04, 0x85, 0x10, 0x00, 0x00, 0x00},
     {},
     {},
     {"@@00000000:\tlea eax, [eax*4+00000010h]"}},
    {"fs override lost", {0x64, 0xFF, 0x30}, {}, {}, {"@@00000000:\tpush dword ptr fs:[eax]"}},
    {"gs override of an absolute address lost",
     {0x65, 0xA1, 0x00, 0x00, 0x00, 0x00},
     {},
     {},
     {"@@00000000:\tmov eax, gs:[00000000h]"}},
    {"cs override of a jump table lost",
     {0x2E, 0xFF, 0x24, 0x85, 0x00, 0x10, 0x00, 0x00},
     {},
     {},
     {"@@00000000:\tjmp dword ptr cs:[eax*4+00001000h]"}},
    // Prefixes without an operand to show them stand before the mnemonic.
    {"branch hint lost",
     {0x3E, 0x74, 0x00, 0xC3},
     {},
     {},
     {"@@00000000:\tds jz @@00000003", "@@00000003:\tret"}},
    {"ignored rep lost", {0xF3, 0xC3}, {}, {}, {"@@00000000:\trep ret"}},
    // A 66 that no operand of 16 bits or name shows is a word of its own.
    {"operand size of a ret lost", {0x66, 0xC3}, {}, {}, {"@@00000000:\tdata16 ret"}},
    {"ignored 66 of two lost",
     {0x66, 0x66, 0x73, 0x00, 0xC3},
     {},
     {},
     {"@@00000000:\tdata16 data16 jnb @@00000004", "@@00000004:\tret"}},
    {"66 shown twice", {0x66, 0x8B, 0x00}, {}, {}, {"@@00000000:\tmov ax, [eax]"}},
    // A 67 shows in a memory operand's 16-bit address or in jcxz, elsewhere it is a word.
    {"address size without memory lost",
     {0x67, 0x2D, 0x35, 0x00, 0x62, 0x69},
     {},
     {},
     {"@@00000000:\taddr16 sub eax, 69620035h"}},
    {"address size of a loop lost",
     {0x67, 0xE2, 0xFD},
     {},
     {},
     {"@@00000000:\taddr16 loop @@00000000"}},
    {"67 shown by the address", {0x67, 0x8B, 0x00}, {}, {}, {"@@00000000:\tmov eax, [bx+si]"}},
    {"67 shown by jcxz", {0x67, 0xE3, 0xFD}, {}, {}, {"@@00000000:\tjcxz @@00000000"}},
    {"66 of movsw shown twice",
     {0x66, 0xA5, 0xC3},
     {},
     {},
     {"@@00000000:\tmovsw", "@@00000002:\tret"}},
    {"indented segment prefix",
     {0x3E, 0x74, 0x00, 0xC3},
     {},
     {.indent = true},
     {"@@00000000:\tds         jz @@00000003", "@@00000003:\tret"}},
};

TEST(CodeListingTest, MemoryOperands) { expectListings(kMemoryOperandCases); }

// A fixup's name with its addend takes the place of exactly the bytes it lies in.
const InstructionCase kFixupOperandCases[] = {
    {"registers lost behind the name",
     {0x33, 0x04, 0x95, 0x10, 0x00, 0x00, 0x00},
     {{3, kOther}},
     {},
     {"@@00000000:\txor eax, [edx*4+Other+10h]"}},
    {"size lost with the name",
     {0xD8, 0x35, 0xF8, 0x01, 0x00, 0x00},
     {{2, kOther}},
     {},
     {"@@00000000:\tfdiv dword ptr [Other+1F8h]"}},
    {"moffs load named", {0xA1, 0, 0, 0, 0}, {{1, kOther}}, {}, {"@@00000000:\tmov eax, [Other]"}},
    {"negative addend",
     {0x0F, 0xBE, 0x80, 0xA0, 0xFF, 0xFF, 0xFF},
     {{3, kOther}},
     {},
     {"@@00000000:\tmovsx eax, byte ptr [eax+Other-60h]"}},
    // Into the routine itself, the addend is an offset with a label: a case table.
    {"jump table of the routine",
     {0xFF, 0x24, 0x85, 0x40, 0x00, 0x00, 0x00},
     {{3, kSelf}},
     {},
     {"@@00000000:\tjmp dword ptr [eax*4+@@00000040]"}},
    {"call of the routine itself",
     {0xE8, 0, 0, 0, 0},
     {{1, kSelf}},
     {},
     {"@@00000000:\tcall @@00000000"}},
    // An address pushed as a number, in the first operand.
    {"pushed address without offset",
     {0x68, 0, 0, 0, 0},
     {{1, kOther}},
     {},
     {"@@00000000:\tpush offset Other"}},
    // A fixup in an 8-bit field cannot hold an address.
    {"byte immediate named", {0x6A, 0x05}, {{1, kOther}}, {}, {"@@00000000:\tpush 00000005h"}},
};

TEST(CodeListingTest, FixupsNameTheirOwnOperand) { expectListings(kFixupOperandCases); }

// A string literal's header (code page, element size, reference count -1, length), its text
// and the terminator.
Bytes literal(std::uint16_t codePage, std::uint16_t elementSize, const Bytes &text) {
  const auto length = static_cast<std::uint32_t>(text.size() / elementSize);
  Bytes bytes = {static_cast<std::uint8_t>(codePage),
                 static_cast<std::uint8_t>(codePage >> 8),
                 static_cast<std::uint8_t>(elementSize),
                 0,
                 0xFF,
                 0xFF,
                 0xFF,
                 0xFF,
                 static_cast<std::uint8_t>(length),
                 0,
                 0,
                 0};
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.insert(bytes.end(), elementSize, 0);
  return bytes;
}

// mov eax, offset @@00000014; ret; two bytes of alignment; then the literal at 8, its text at
// 14h.
Bytes loadOfLiteral(const Bytes &literalBytes) {
  Bytes code = {0xB8, 0x14, 0x00, 0x00, 0x00, 0xC3, 0x8B, 0xC0};
  code.insert(code.end(), literalBytes.begin(), literalBytes.end());
  return code;
}

TEST(CodeListingTest, DataInsideTheCode) {
  struct Case {
    const char *what;
    Bytes code;
    std::vector<Fixup> fixups;
    Lines lines;
  };
  const Case cases[] = {
      // The entries of a case table name labels of the routine, whose code is reached
      // through them: the first return does not end the code.
      {"jump table decoded as code",
       {0xFF, 0x24, 0x85, 0x07, 0, 0, 0, 0x0F, 0, 0, 0, 0x10, 0, 0, 0, 0xC3, 0xC3, 0x90},
       {{3, kSelf}, {7, kSelf}, {0x0B, kSelf}},
       {"@@00000000:\tjmp dword ptr [eax*4+@@00000007]", "@@00000007:\tdd @@0000000F",
        "@@0000000B:\tdd @@00000010", "@@0000000F:\tret", "@@00000010:\tret",
        "@@00000011:\tdb 90h"}},
      // A byte table the code reads ends at the jump table after it.
      {"byte table decoded as code",
       {0x8A, 0x80, 0x0D, 0,    0, 0, 0xFF, 0x24, 0x85, 0x11, 0, 0,    0,   0,
        1,    0,    1,    0x19, 0, 0, 0,    0x1A, 0,    0,    0, 0xC3, 0xC3},
       {{2, kSelf}, {9, kSelf}, {0x11, kSelf}, {0x15, kSelf}},
       {"@@00000000:\tmov al, [eax+@@0000000D]", "@@00000006:\tjmp dword ptr [eax*4+@@00000011]",
        "@@0000000D:\tdb 00h, 01h, 00h, 01h", "@@00000011:\tdd @@00000019",
        "@@00000015:\tdd @@0000001A", "@@00000019:\tret", "@@0000001A:\tret"}},
      // A byte string in the code page of its header (1252), control bytes as numbers; the
      // load names the text.
      {"byte string shown as bytes",
       loadOfLiteral(literal(1252, 1, {'I', 't', '\'', 's', 0x0D})),
       {{1, kSelf}},
       {"@@00000000:\tmov eax, offset @@00000014\t// 'It''s'#13", "@@00000005:\tret",
        "@@00000006:\tdb 8Bh, 0C0h",
        "@@00000008:\tdb 0E4h, 04h, 01h, 00h, 0FFh, 0FFh, 0FFh, 0FFh, 05h, 00h, 00h, 00h",
        "@@00000014:\tdb 'It''s', 0Dh, 0"}},
      {"code page of the header ignored",
       loadOfLiteral(literal(1251, 1, {0xC0})),
       {{1, kSelf}},
       {"@@00000000:\tmov eax, offset @@00000014\t// '\xD0\x90'", "@@00000005:\tret",
        "@@00000006:\tdb 8Bh, 0C0h",
        "@@00000008:\tdb 0E3h, 04h, 01h, 00h, 0FFh, 0FFh, 0FFh, 0FFh, 01h, 00h, 00h, 00h",
        "@@00000014:\tdb '\xD0\x90', 0"}},
      // A wide string stays bytes, with its text as a comment.
      {"wide string without its text",
       loadOfLiteral(literal(1200, 2, {'h', 0, 'i', 0})),
       {{1, kSelf}},
       {"@@00000000:\tmov eax, offset @@00000014\t// 'hi'", "@@00000005:\tret",
        "@@00000006:\tdb 8Bh, 0C0h",
        "@@00000008:\tdb 0B0h, 04h, 02h, 00h, 0FFh, 0FFh, 0FFh, 0FFh, 02h, 00h, 00h, 00h",
        "@@00000014:\tdb 68h, 00h, 69h, 00h, 00h, 00h\t// 'hi'"}},
      // No header of a literal (the reference count is not -1): bytes only, no text named.
      {"bytes taken for a literal",
       [] {
         Bytes bytes = loadOfLiteral(literal(1252, 1, {'a'}));
         bytes[0x0C] = 0;
         return bytes;
       }(),
       {{1, kSelf}},
       {"@@00000000:\tmov eax, offset @@00000014", "@@00000005:\tret",
        "@@00000006:\tdb 8Bh, 0C0h, 0E4h, 04h, 01h, 00h, 00h, 0FFh, 0FFh, 0FFh, 01h, 00h, 00h, "
        "00h, 61h, 00h"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Listing listing = list(c.code, c.fixups);
    EXPECT_EQ(listing.lines, c.lines);
    EXPECT_TRUE(listing.console.empty());
  }
}

// jmp System.@HandleOnException, then the table: count 2, (class Other, handler 40h),
// (class without fixup, handler 48h), then a return.
const Bytes kOnExceptionTable = {0xE9, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0xCD, 0xAB, 0x48, 0x00, 0x00, 0x00, 0xC3};
const std::vector<Fixup> kOnExceptionFixups = {{0x01, kHandleOnException}, {0x09, kOther}};

TEST(CodeListingTest, OnExceptionTableIsData) {
  EXPECT_EQ(list(kOnExceptionTable, kOnExceptionFixups).lines,
            (Lines{
                "@@00000000:\tjmp System.@HandleOnException",
                "@@00000005:\tdd 000000002h",
                "@@00000009:\tdd offset Other",
                "@@0000000D:\tdd offset @@00000040",
                "@@00000011:\tdd 0ABCD0000h",
                "@@00000015:\tdd offset @@00000048",
                // The handlers are not targets: this return ends the code.
                "@@00000019:\tret",
            }));
  // Table lines are filled like mnemonics and never show bytes.
  EXPECT_EQ(list(kOnExceptionTable, kOnExceptionFixups, {.debug = true, .indent = true}).lines,
            (Lines{
                "@@00000000:\tjmp        System.@HandleOnException\t// 4: "
                "System.@HandleOnException\t// E9 00 00 00 00",
                "@@00000005:\tdd         000000002h",
                "@@00000009:\tdd         offset Other",
                "@@0000000D:\tdd         offset @@00000040",
                "@@00000011:\tdd         0ABCD0000h",
                "@@00000015:\tdd         offset @@00000048",
                "@@00000019:\tret        \t// C3",
            }));
}

TEST(CodeListingTest, OnExceptionTablePastTheCodeEndsTheListing) {
  struct Case {
    const char *what;
    std::size_t length; // of kOnExceptionTable kept as the code
    Lines lines;
  };
  const Case cases[] = {
      // The count word itself is cut: nothing after the jump.
      {"cut count", 7, {"@@00000000:\tjmp System.@HandleOnException"}},
      // The entries that fit are written; the cut one and the rest are not.
      {"cut entry",
       0x14,
       {"@@00000000:\tjmp System.@HandleOnException", "@@00000005:\tdd 000000002h",
        "@@00000009:\tdd offset Other", "@@0000000D:\tdd offset @@00000040"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes code(kOnExceptionTable.begin(), kOnExceptionTable.begin() + c.length);
    // The bytes that follow in the code block must not be taken for the rest of the table.
    const Listing listing =
        list(code, kOnExceptionFixups,
             {.after = Bytes(kOnExceptionTable.begin() + c.length, kOnExceptionTable.end())});
    EXPECT_EQ(listing.lines, c.lines);
    EXPECT_TRUE(listing.console.empty());
  }
}

TEST(CodeListingTest, TryExceptBlock) {
  // Frame setup with the handler at 19h, the protected nop, the frame removal and a short
  // jump over the handler to 20h, the handler's jump, the except part.
  const Bytes code = {0x33, 0xC0, 0x55, 0x68, 0x19, 0x00, 0x00, 0x00, 0x64, 0xFF, 0x30,
                      0x64, 0x89, 0x20, 0x90, 0x33, 0xC0, 0x5A, 0x59, 0x59, 0x64, 0x89,
                      0x10, 0xEB, 0x07, 0xE9, 0x00, 0x00, 0x00, 0x00, 0x90, 0x90, 0xC3};
  EXPECT_EQ(list(code, {{0x1A, kOther}}).lines, (Lines{
                                                    "// try begin",
                                                    "@@00000000:\txor eax, eax",
                                                    "@@00000002:\tpush ebp",
                                                    "@@00000003:\tpush 00000019h",
                                                    "@@00000008:\tpush dword ptr fs:[eax]",
                                                    "@@0000000B:\tmov fs:[eax], esp",
                                                    "// try end",
                                                    "@@0000000E:\tnop",
                                                    "// except begin",
                                                    "@@0000000F:\txor eax, eax",
                                                    "@@00000011:\tpop edx",
                                                    "@@00000012:\tpop ecx",
                                                    "@@00000013:\tpop ecx",
                                                    "@@00000014:\tmov fs:[eax], edx",
                                                    "@@00000017:\tjmp @@00000020",
                                                    "@@00000019:\tjmp Other",
                                                    "// except end",
                                                    "// except processing begin",
                                                    "@@0000001E:\tnop",
                                                    "@@0000001F:\tnop",
                                                    "// except processing end",
                                                    "@@00000020:\tret",
                                                }));
}

TEST(CodeListingTest, TryExceptBlockWithNearJumpAndOnExceptionTable) {
  // The frame removal at 0 jumps near to 26h; the handler's jump at 0Dh goes to the runtime's
  // on-exception handler, whose table starts where "except end" would be written.
  const Bytes code = {0x33, 0xC0, 0x5A, 0x59, 0x59, 0x64, 0x89, 0x10, 0xE9, 0x19, 0x00, 0x00, 0x00,
                      0xE9, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x1E, 0x00, 0x00, 0x00, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0xC3};
  EXPECT_EQ(list(code, {{0x0E, kHandleOnException}, {0x16, kOther}}).lines,
            (Lines{
                "// except begin",
                "@@00000000:\txor eax, eax",
                "@@00000002:\tpop edx",
                "@@00000003:\tpop ecx",
                "@@00000004:\tpop ecx",
                "@@00000005:\tmov fs:[eax], edx",
                "@@00000008:\tjmp @@00000026",
                "@@0000000D:\tjmp System.@HandleOnException",
                "@@00000012:\tdd 000000001h",
                "@@00000016:\tdd offset Other",
                "@@0000001A:\tdd offset @@0000001E",
                "@@0000001E:\tnop",
                "@@0000001F:\tnop",
                "@@00000020:\tnop",
                "@@00000021:\tnop",
                "@@00000022:\tnop",
                "@@00000023:\tnop",
                "@@00000024:\tnop",
                "@@00000025:\tnop",
                "// except processing end",
                "@@00000026:\tret",
            }));
}

TEST(CodeListingTest, MarkersAtOffsetsWithoutInstructionAreNeverWritten) {
  // Frame removal of a try/finally whose continuation is given in the push, then a return.
  const auto finallyWith = [](std::uint8_t continuation) {
    return Bytes{0x33, 0xC0,         0x5A, 0x59, 0x59, 0x64, 0x89, 0x10,
                 0x68, continuation, 0x00, 0x00, 0x00, 0xC3, 0x90};
  };
  const auto linesWith = [](const char *push, const char *last) {
    return Lines{"// finally start begin",
                 "@@00000000:\txor eax, eax",
                 "@@00000002:\tpop edx",
                 "@@00000003:\tpop ecx",
                 "@@00000004:\tpop ecx",
                 "@@00000005:\tmov fs:[eax], edx",
                 push,
                 "// finally start end",
                 "// finally processing begin",
                 "@@0000000D:\tret",
                 last};
  };
  // The continuation inside the push: its marker is dropped, and the return ends the code.
  EXPECT_EQ(list(finallyWith(0x0A)).lines,
            linesWith("@@00000008:\tpush 0000000Ah", "@@0000000E:\tdb 90h"));
  // The continuation past the end: the listing goes on to the end, the marker never comes.
  EXPECT_EQ(list(finallyWith(0x50)).lines,
            linesWith("@@00000008:\tpush 00000050h", "@@0000000E:\tnop"));
}

TEST(CodeListingTest, SequencesCutByTheEndOfTheCodeAreNotMatched) {
  struct Case {
    const char *what;
    Bytes code;
    Bytes after; // what follows in the code block, which must not be looked at
    Lines lines;
    Lines console;
  };
  const Bytes removal = {0x33, 0xC0, 0x5A, 0x59, 0x59, 0x64, 0x89, 0x10};
  const Lines removalLines = {"@@00000000:\txor eax, eax", "@@00000002:\tpop edx",
                              "@@00000003:\tpop ecx", "@@00000004:\tpop ecx",
                              "@@00000005:\tmov fs:[eax], edx"};
  Bytes removalWithHalfPush = removal;
  removalWithHalfPush.insert(removalWithHalfPush.end(), {0x68, 0x10, 0x00});
  const Case cases[] = {
      {"frame removal without its kind byte",
       removal,
       {0x68, 0x10, 0x00, 0x00, 0x00},
       removalLines,
       {}},
      {"frame removal with a cut push",
       removalWithHalfPush,
       {0x00, 0x00},
       removalLines,
       {"Out of code block. (routine Proc, offset @@00000008)"}},
      {"finally exit without its jump",
       {0xC3, 0xE9, 0x00, 0x00, 0x00, 0x00},
       {0xEB, 0xF7},
       {"@@00000000:\tret", "@@00000001:\tdb 0E9h, 00h, 00h, 00h, 00h"},
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Listing listing = list(c.code, {}, {.after = c.after});
    EXPECT_EQ(listing.lines, c.lines);
    EXPECT_EQ(listing.console, c.console);
  }
}

TEST(CodeListingTest, DecodingFailureEndsTheListingWithOneConsoleLine) {
  struct Case {
    const char *what;
    Bytes code;
    const char *console;
  };
  const Case cases[] = {
      // The call needs five bytes, four are left (the next routine's byte is not its).
      {"out of code block",
       {0x90, 0xE8, 0x00, 0x00, 0x00},
       "Out of code block. (routine Proc, offset @@00000001)"},
      {"unknown opcode",
       {0x90, 0xFF, 0xFF, 0xC3, 0x90},
       "Unknown opcode. (routine Proc, offset @@00000001)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Listing listing = list(c.code, {}, {.after = {0x00}});
    // The lines before the failure stay, nothing follows them (list checks the "end;").
    EXPECT_EQ(listing.lines, Lines{"@@00000000:\tnop"});
    EXPECT_EQ(listing.console, Lines{c.console});
  }
}

TEST(CodeListingTest, DecodingFailureLeavesTheRestOfTheUnit) {
  UnitWriter writer;
  writer.header().sourceFile("Unit1.pas").voidType();
  writer.routine({"Bad"}, {.codeSize = 2, .resultType = 1}).routineEnd();
  writer.routine({"Good"}, {.codeSize = 1, .resultType = 1}).routineEnd();
  writer.codeBlock({0xFF, 0xFF, 0xC3}).endOfUnit();
  const test::Conversion conversion = test::convert(writer.data(), test::testSettings(false));
  EXPECT_EQ(conversion.console, Lines{"Unknown opcode. (routine Bad, offset @@00000000)"});
  const Lines lines = test::splitLines(conversion.text);
  const auto good = std::find(lines.begin(), lines.end(), "procedure Good;");
  ASSERT_NE(good, lines.end());
  EXPECT_EQ(Lines(good, good + 4), (Lines{"procedure Good;", "asm", "@@00000000:\tret", "end;"}));
  const auto bad = std::find(lines.begin(), lines.end(), "procedure Bad;");
  ASSERT_NE(bad, lines.end());
  EXPECT_EQ(Lines(bad, bad + 3), (Lines{"procedure Bad;", "asm", "end;"}));
}

TEST(CodeListingTest, RoutineWithoutCodeBlockListsNothing) {
  // No code block record: the routine's code stays empty whatever its size says.
  UnitWriter writer;
  writer.header().sourceFile("Unit1.pas").voidType();
  writer.routine({"P"}, {.codeSize = 5, .resultType = 1}).routineEnd().endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const auto *routine = dynamic_cast<const FunctionDefineParser *>(unit->declarations.at(0));
  ASSERT_NE(routine, nullptr);
  EXPECT_EQ(routine->implementationText().lines(), (Lines{"procedure P;", "asm", "end;", ""}));
}

TEST(CodeListingTest, ListingTwiceGivesTheSameLines) {
  UnitWriter writer;
  writer.header().sourceFile("Unit1.pas").voidType();
  writer.routine({"P"}, {.codeSize = kTryFinally.size(), .resultType = 1}).routineEnd();
  writer.codeBlock(kTryFinally).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  const auto *routine = dynamic_cast<const FunctionDefineParser *>(unit->declarations.at(0));
  ASSERT_NE(routine, nullptr);
  EXPECT_EQ(routine->implementationText().lines(), routine->implementationText().lines());
}

// The listings of a thread share buffers between routines: one made while another is alive
// gets its own, and neither sees the other's lines or targets.
TEST(CodeListingTest, ListingsAliveTogetherKeepTheirOwnLines) {
  const Bytes other = {0x55, 0x8B, 0xEC, 0x74, 0x00, 0x5D, 0xC3};
  UnitWriter writer;
  writer.header().sourceFile("Unit1.pas").voidType();
  // A parameter in the frame of each: their lines wait for their names in the buffers.
  constexpr std::uint64_t kInFrame = 0x33;
  writer.routine({"P"}, {.codeSize = kTryFinally.size(), .resultType = 1})
      .param({"A", kInFrame}, 1, -4)
      .routineEnd();
  writer.routine({"Q"}, {.codeSize = other.size(), .resultType = 1})
      .param({"B", kInFrame}, 1, -4)
      .routineEnd();
  Bytes block = kTryFinally;
  block.insert(block.end(), other.begin(), other.end());
  writer.codeBlock(block).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(true));
  const auto *p = dynamic_cast<const FunctionDefineParser *>(unit->declarations.at(0));
  const auto *q = dynamic_cast<const FunctionDefineParser *>(unit->declarations.at(1));
  ASSERT_NE(p, nullptr);
  ASSERT_NE(q, nullptr);
  const auto alone = [](const FunctionDefineParser &routine) {
    DcuStringArray lines;
    CodeListing(routine).write(lines);
    return lines.lines();
  };
  const Lines pAlone = alone(*p);
  const Lines qAlone = alone(*q);
  ASSERT_NE(pAlone, qAlone);
  DcuStringArray pLines;
  DcuStringArray qLines;
  CodeListing first(*p);
  CodeListing second(*q);
  second.write(qLines);
  first.write(pLines);
  EXPECT_EQ(pLines.lines(), pAlone);
  EXPECT_EQ(qLines.lines(), qAlone);
  EXPECT_EQ(alone(*q), qAlone); // the thread's buffers are free again
}

} // namespace
} // namespace unitrev
