/*
 * Feeds hand-written x86 byte sequences to X86Decoder::decode and compares what it leaves in a
 * DecodedInstruction with the tables below: text, widths, flags, branch targets, opcode, segment
 * overrides and field positions. Each table is walked by one test, except the instruction table,
 * which is used twice: once whole, and once cut short at every length to see that the decoder asks
 * for more bytes. Where the block's end matters, the bytes go through exactCopy, so that a read
 * past the given length leaves the allocation. The result object is filled in place, so two tests
 * reuse one on purpose to find values left from an earlier decode. The label of a row goes to
 * SCOPED_TRACE and thus appears in the message of a failed check.
 */
#include "parsers/code/x86decoder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace unitrev {
namespace {

using Kind = OperandKind;

// One operand as decode must leave it. The text is the bare operand: no brackets around an
// address, no segment, no size word, since kind, size and segment are fields of their own.
struct ExpectedOperand {
  OperandKind kind;
  const char *text;
  // Width in bits, not bytes, and not always the width of the printed digits: 83 C4 F8 prints
  // FFFFFFF8h, yet the size is 8, because the instruction holds one immediate byte. It is 0 for
  // the address of lea and 48 for a far pointer of 16 + 32 bits.
  std::uint32_t size;
};

// Bits to be joined with |, so that a row states all its boolean expectations in one number. A bit
// left out is an expectation too: the test then demands false.
enum Flags : unsigned {
  kNone = 0,
  // Set for whatever may leave the straight flow of code, so int, int3, sysenter and iretd have it
  // as well as jumps, calls and loop.
  kTransfer = 1,
  // Goes together with kTransfer in the rows, and stands for ret and retf with or without an
  // immediate. An iretd has kTransfer alone.
  kReturn = 2,
  // Stands for an F3 prefix, also where it means repe as with cmpsb, or where the instruction
  // ignores it as with ret. An F3 that is part of the opcode, as in pause, does not count; the
  // same split holds for F2 and kRepne.
  kRep = 4,
  kRepne = 8,
  kLock = 16,
};

// The label words the wrong outcome, while the other fields hold the right one: "int not a
// transfer" expects kTransfer, and "operand-less instruction gets no blank" expects "nop " with
// its blank. The bytes must be exactly one instruction, since the test compares their number with
// the decoded length.
struct InstructionCase {
  const char *what; // the fault the case guards against
  std::vector<std::uint8_t> bytes;
  // Address of the first byte. It matters only for relative targets, which count from the end of
  // the instruction: EB 05 at 10h has two bytes, so its target is 10h + 2 + 5 = 17h.
  std::uint32_t address;
  // Ends in one blank, even when no operand follows. Repeat and lock prefixes are not in it; they
  // are expected through the flags.
  const char *mnemonic;
  std::vector<ExpectedOperand> operands;
  unsigned flags;
};

// Copies into a heap block of exactly the given size, so that the sanitizer build catches any
// read past `available`.
std::unique_ptr<std::uint8_t[]> exactCopy(const std::vector<std::uint8_t> &bytes,
                                          std::size_t count) {
  // For a count of 0 a block of one zero byte is still made, so the pointer refers to real storage
  // while the caller passes a length of 0. The caller owns the block and has to keep it until
  // decode has returned.
  auto copy = std::make_unique<std::uint8_t[]>(count == 0 ? 1 : count);
  // An empty vector may give a null data(), which memcpy must not get even for a size of 0. The
  // count must not exceed bytes.size(), because it is not checked here.
  if (count != 0)
    std::memcpy(copy.get(), bytes.data(), count);
  return copy;
}

// clang-format off
const InstructionCase kInstructionCases[] = {
    // Registers and the mnemonic's trailing blank.
    {"plain register operand", {0x55}, 0, "push ", {{Kind::Register, "ebp", 32}}, kNone},
    {"two register operands out of order",
     {0x8B, 0xEC}, 0, "mov ", {{Kind::Register, "ebp", 32}, {Kind::Register, "esp", 32}}, kNone},
    {"segment register lost", {0x8C, 0xD8}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Register, "ds", 16}}, kNone},
    {"operand-less instruction gets no blank", {0x90}, 0, "nop ", {}, kNone},
    {"register Zydis marks implicit (shift by cl) dropped", {0xD3, 0xE0}, 0, "shl ",
     {{Kind::Register, "eax", 32}, {Kind::Register, "cl", 8}}, kNone},
    {"implicit accumulator of A1 dropped", {0xA1, 0x78, 0x56, 0x34, 0x12}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "12345678h", 32}}, kNone},
    {"port operands of in al,dx dropped", {0xEC}, 0, "in ",
     {{Kind::Register, "al", 8}, {Kind::Register, "dx", 16}}, kNone},

    // Immediates: digits follow the width the operand has in the instruction.
    {"sign-extended imm8 printed with eight digits, size still 8", {0x83, 0xC4, 0xF8}, 0, "add ",
     {{Kind::Register, "esp", 32}, {Kind::Immediate, "FFFFFFF8h", 8}}, kNone},
    {"push imm8 not widened to the stack width", {0x6A, 0x05}, 0, "push ",
     {{Kind::Immediate, "00000005h", 8}}, kNone},
    {"push imm8 with 66 widened beyond 16 bits", {0x66, 0x6A, 0xFF}, 0, "push ",
     {{Kind::Immediate, "FFFFh", 8}}, kNone},
    {"byte immediate widened", {0xB0, 0x41}, 0, "mov ",
     {{Kind::Register, "al", 8}, {Kind::Immediate, "41h", 8}}, kNone},
    {"negative byte immediate sign-extended beyond its byte", {0x80, 0x38, 0x80}, 0, "cmp ",
     {{Kind::Memory, "eax", 8}, {Kind::Immediate, "80h", 8}}, kNone},
    {"16-bit instruction with 66 prefix printed as 32-bit", {0x66, 0xB8, 0x34, 0x12}, 0, "mov ",
     {{Kind::Register, "ax", 16}, {Kind::Immediate, "1234h", 16}}, kNone},
    {"third operand of imul lost or left at imm8 width", {0x6B, 0xC0, 0x0C}, 0, "imul ",
     {{Kind::Register, "eax", 32}, {Kind::Register, "eax", 32}, {Kind::Immediate, "0000000Ch", 8}},
     kNone},
    {"zero-extended shift count widened to the operand size", {0xC1, 0xE0, 0x04}, 0, "shl ",
     {{Kind::Register, "eax", 32}, {Kind::Immediate, "04h", 8}}, kNone},
    {"SSE selector byte widened", {0x66, 0x0F, 0x70, 0xC1, 0x1B}, 0, "pshufd ",
     {{Kind::Register, "xmm0", 128}, {Kind::Register, "xmm1", 128}, {Kind::Immediate, "1Bh", 8}},
     kNone},
    {"enter's two immediates given one width", {0xC8, 0x10, 0x00, 0x00}, 0, "enter ",
     {{Kind::Immediate, "0010h", 16}, {Kind::Immediate, "00h", 8}}, kNone},

    // Memory operands: address expression only, displacement in its encoded width.
    {"disp8 negative printed unsigned", {0x8B, 0x45, 0xFC}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "ebp-04h", 32}}, kNone},
    {"disp8 of 80h printed as +80h", {0x8B, 0x45, 0x80}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "ebp-80h", 32}}, kNone},
    {"encoded zero disp8 dropped", {0x8B, 0x45, 0x00}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "ebp+00h", 32}}, kNone},
    {"negative disp32 shortened", {0x8B, 0x85, 0x00, 0xFF, 0xFF, 0xFF}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "ebp-00000100h", 32}}, kNone},
    {"base, scaled index and disp32 combined wrongly", {0x8B, 0x84, 0x8D, 0x00, 0x01, 0x00, 0x00},
     0, "mov ", {{Kind::Register, "eax", 32}, {Kind::Memory, "ebp+ecx*4+00000100h", 32}}, kNone},
    {"index without base given a base", {0x8B, 0x04, 0x85, 0x10, 0x00, 0x00, 0x00}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "eax*4+00000010h", 32}}, kNone},
    // lea only computes the address: its memory operand has no access width.
    {"scale 1 printed", {0x8D, 0x04, 0x05, 0x10, 0x00, 0x00, 0x00}, 0, "lea ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "eax+00000010h", 0}}, kNone},
    {"esp base via SIB lost", {0x8B, 0x04, 0x24}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "esp", 32}}, kNone},
    {"esp base with disp8", {0x8B, 0x44, 0x24, 0x04}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "esp+04h", 32}}, kNone},
    {"absolute address above 2 GB printed sign-extended", {0xA1, 0x00, 0x00, 0x00, 0x80}, 0,
     "mov ", {{Kind::Register, "eax", 32}, {Kind::Memory, "80000000h", 32}}, kNone},
    {"segment override written into the address", {0x64, 0x8B, 0x00}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "eax", 32}}, kNone},
    {"lea operand not treated as memory", {0x8D, 0x45, 0xFC}, 0, "lea ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "ebp-04h", 0}}, kNone},
    {"zero-extending load loses the byte width", {0x0F, 0xB6, 0x00}, 0, "movzx ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "eax", 8}}, kNone},
    {"16-bit addressing with disp8", {0x67, 0x8B, 0x46, 0x02}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "bp+02h", 32}}, kNone},
    {"16-bit absolute address sign-extended", {0x67, 0xA1, 0x00, 0xFF}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Memory, "FF00h", 32}}, kNone},

    // x87.
    {"x87 register named st1", {0xD9, 0xC9}, 0, "fxch ", {{Kind::Register, "st(1)", 80}}, kNone},
    {"st(0) of the two-register form dropped", {0xD8, 0xC1}, 0, "fadd ",
     {{Kind::Register, "st(0)", 80}, {Kind::Register, "st(1)", 80}}, kNone},
    {"x87 memory operand or its qword width lost", {0xDD, 0x45, 0xF8}, 0, "fld ",
     {{Kind::Memory, "ebp-08h", 64}}, kNone},

    // String instructions: suffixed mnemonic, no operands, repeat prefixes as flags.
    {"hidden string operands shown", {0xA5}, 0, "movsd ", {}, kNone},
    {"rep of movsd lost", {0xF3, 0xA5}, 0, "movsd ", {}, kRep},
    {"lodsb shown with its al", {0xAC}, 0, "lodsb ", {}, kNone},
    {"repne taken for rep", {0xF2, 0xAE}, 0, "scasb ", {}, kRepne},
    {"rep stosd", {0xF3, 0xAB}, 0, "stosd ", {}, kRep},
    {"repe of cmpsb not counted as rep", {0xF3, 0xA6}, 0, "cmpsb ", {}, kRep},
    {"mandatory F2 of SSE movsd taken for repne", {0xF2, 0x0F, 0x10, 0xC1}, 0, "movsd ",
     {{Kind::Register, "xmm0", 64}, {Kind::Register, "xmm1", 64}}, kNone},
    {"lock prefix lost", {0xF0, 0x0F, 0xB1, 0x0A}, 0, "cmpxchg ",
     {{Kind::Memory, "edx", 32}, {Kind::Register, "ecx", 32}}, kLock},
    // Prefixes the instruction ignores are still reported, so that no byte is lost.
    {"ignored F3 of rep ret dropped", {0xF3, 0xC3}, 0, "ret ", {}, kTransfer | kReturn | kRep},
    {"ignored F2 before a plain instruction dropped", {0xF2, 0x8B, 0xC0}, 0, "mov ",
     {{Kind::Register, "eax", 32}, {Kind::Register, "eax", 32}}, kRepne},
    {"mandatory F3 of pause taken for rep", {0xF3, 0x90}, 0, "pause ", {}, kNone},

    // Control transfers.
    {"near return not a return", {0xC3}, 0, "ret ", {}, kTransfer | kReturn},
    {"ret imm16 printed in 32-bit width", {0xC2, 0x08, 0x00}, 0, "ret ",
     {{Kind::Immediate, "0008h", 16}}, kTransfer | kReturn},
    {"far return printed as ret", {0xCB}, 0, "retf ", {}, kTransfer | kReturn},
    {"far return with immediate", {0xCA, 0x04, 0x00}, 0, "retf ",
     {{Kind::Immediate, "0004h", 16}}, kTransfer | kReturn},
    {"iretd taken for a return", {0xCF}, 0, "iretd ", {}, kTransfer},
    {"call target relative instead of absolute", {0xE8, 0x00, 0x00, 0x00, 0x00}, 0, "call ",
     {{Kind::RelativeTarget, "00000005h", 32}}, kTransfer},
    {"short jump target ignores the address", {0xEB, 0x05}, 0x10, "jmp ",
     {{Kind::RelativeTarget, "00000017h", 8}}, kTransfer},
    {"backward conditional jump", {0x74, 0xFE}, 0x100, "jz ",
     {{Kind::RelativeTarget, "00000100h", 8}}, kTransfer},
    {"near conditional jump", {0x0F, 0x84, 0x00, 0x01, 0x00, 0x00}, 0, "jz ",
     {{Kind::RelativeTarget, "00000106h", 32}}, kTransfer},
    {"loop not a transfer", {0xE2, 0xFE}, 0x20, "loop ",
     {{Kind::RelativeTarget, "00000020h", 8}}, kTransfer},
    {"indirect call through memory", {0xFF, 0x52, 0x0C}, 0, "call ",
     {{Kind::Memory, "edx+0Ch", 32}}, kTransfer},
    {"indirect call through an absolute address", {0xFF, 0x15, 0x78, 0x56, 0x34, 0x12}, 0, "call ",
     {{Kind::Memory, "12345678h", 32}}, kTransfer},
    {"jump through a register", {0xFF, 0xE0}, 0, "jmp ", {{Kind::Register, "eax", 32}}, kTransfer},
    {"far pointer operand", {0xEA, 0x78, 0x56, 0x34, 0x12, 0x08, 0x00}, 0, "jmp ",
     {{Kind::Other, "0008h:12345678h", 48}}, kTransfer},
    // Two numbers in one operand: each starts with a digit, as an assembler reads numbers.
    {"far pointer of letters", {0xEA, 0x03, 0xBD, 0x6F, 0xF6, 0x03, 0xBD}, 0, "jmp ",
     {{Kind::Other, "0BD03h:0F66FBD03h", 48}}, kTransfer},
    {"int not a transfer", {0xCD, 0x21}, 0, "int ", {{Kind::Immediate, "21h", 8}}, kTransfer},
    {"int3 not a transfer", {0xCC}, 0, "int3 ", {}, kTransfer},
    {"sysenter not a transfer", {0x0F, 0x34}, 0, "sysenter ", {}, kTransfer},
};
// clang-format on

TEST(X86DecoderTest, DecodesSingleInstructions) {
  // One const decoder serves all rows: decode is callable on a const object and puts its results
  // into the caller's object.
  const X86Decoder decoder;
  for (const InstructionCase &c : kInstructionCases) {
    SCOPED_TRACE(c.what);
    const auto bytes = exactCopy(c.bytes, c.bytes.size());
    DecodedInstruction out;
    // A failed ASSERT leaves the whole test, so the rows after it are not tried. It is used here
    // because the fields below mean nothing unless the decode succeeded.
    ASSERT_EQ(decoder.decode(bytes.get(), c.bytes.size(), c.address, out), DecodeStatus::Ok);
    EXPECT_EQ(out.length, c.bytes.size());
    EXPECT_EQ(out.mnemonicView(), c.mnemonic);
    ASSERT_EQ(out.operandCount, c.operands.size());
    // Runs over all slots, not just the used ones: those from operandCount on must be None with
    // empty text, so that code looking at a fixed slot does not take a blank one for an operand.
    for (std::size_t i = 0; i < DecodedInstruction::kMaxOperands; ++i) {
      SCOPED_TRACE("operand " + std::to_string(i));
      const DecodedOperand &operand = out.operands[i];
      if (i < c.operands.size()) {
        EXPECT_EQ(operand.kind, c.operands[i].kind);
        EXPECT_EQ(operand.textView(), c.operands[i].text);
        EXPECT_EQ(operand.size, c.operands[i].size);
      } else {
        EXPECT_EQ(operand.kind, OperandKind::None);
        EXPECT_EQ(operand.textView(), "");
      }
    }
    // Both directions are checked. For F2 0F 10 C1 the row has kNone, so a repne of true fails
    // here just as a missing rep would for F3 A5.
    EXPECT_EQ(out.isControlTransfer, (c.flags & kTransfer) != 0);
    EXPECT_EQ(out.isReturn, (c.flags & kReturn) != 0);
    EXPECT_EQ(out.rep, (c.flags & kRep) != 0);
    EXPECT_EQ(out.repne, (c.flags & kRepne) != 0);
    EXPECT_EQ(out.lock, (c.flags & kLock) != 0);
    // Only the first operand is looked at, as the relative branches in the table have their target
    // there. The expected number is read back from the text: strtoul stops at the closing h, so
    // "00000017h" gives 17h. Any other instruction must have a branchTarget of 0, also an indirect
    // call or a far jump whose operand shows an address.
    const bool relative = out.operands[0].kind == OperandKind::RelativeTarget;
    EXPECT_EQ(out.branchTarget, relative ? std::strtoul(out.operands[0].text, nullptr, 16) : 0ul);
  }
}

TEST(X86DecoderTest, TruncatedInstructionsAreOutOfBlock) {
  // Every proper prefix of every instruction above, each in a block of exactly that size:
  // the decoder must ask for more bytes instead of reading past the block or guessing.
  const X86Decoder decoder;
  // A row added to the instruction table is tried here too, with no entry of its own. A five-byte
  // call, for example, is decoded with 0, 1, 2, 3 and 4 bytes.
  for (const InstructionCase &c : kInstructionCases) {
    SCOPED_TRACE(c.what);
    // Starts at 0, the empty block, and ends one short of the full size, where decoding would
    // succeed.
    for (std::size_t available = 0; available < c.bytes.size(); ++available) {
      SCOPED_TRACE("available " + std::to_string(available));
      const auto bytes = exactCopy(c.bytes, available);
      DecodedInstruction out;
      EXPECT_EQ(decoder.decode(bytes.get(), available, c.address, out), DecodeStatus::OutOfBlock);
      // A length of 0 keeps a failed decode from looking like an instruction that was read.
      EXPECT_EQ(out.length, 0u);
    }
  }
}

// Input that must not decode, with the reason the decoder has to give: OutOfBlock when more bytes
// could still complete an instruction, UnknownOpcode when no further byte would help.
struct FailureCase {
  const char *what;
  std::vector<std::uint8_t> bytes;
  // How many of the bytes the decoder gets; it may be fewer than the row holds but never more,
  // since exactCopy reads that many. The truncated call has five bytes and gives three.
  std::size_t available;
  DecodeStatus status;
};

// The two rows of 66 prefixes stand on either side of the limit of 15 bytes for an instruction:
// after 14 prefixes one more byte could still end it, so the block is too short, while 16 are
// already too many. C4 C0 is a VEX prefix in 32-bit code because the top two bits of C0 are set;
// with them not both set, C4 would be les. In FE F8 and FF FF the middle three bits of the second
// byte are 7, a form these opcodes do not define.
const FailureCase kFailureCases[] = {
    {"empty block taken for an instruction", {}, 0, DecodeStatus::OutOfBlock},
    {"truncated call decoded from the bytes beyond",
     {0xE8, 0x00, 0x00, 0x00, 0x00},
     3,
     DecodeStatus::OutOfBlock},
    {"truncated VEX prefix taken for les", {0xC4, 0xC0}, 2, DecodeStatus::OutOfBlock},
    {"prefixes running into the end of the block", std::vector<std::uint8_t>(14, 0x66), 14,
     DecodeStatus::OutOfBlock},
    {"undefined FE /7", {0xFE, 0xF8}, 2, DecodeStatus::UnknownOpcode},
    {"undefined 0F 04", {0x0F, 0x04, 0x00, 0x00}, 4, DecodeStatus::UnknownOpcode},
    {"undefined FF /7", {0xFF, 0xFF}, 2, DecodeStatus::UnknownOpcode},
    {"lock on an instruction that cannot take it", {0xF0, 0x90}, 2, DecodeStatus::UnknownOpcode},
    {"more than 15 bytes taken for running out of bytes", std::vector<std::uint8_t>(16, 0x66), 16,
     DecodeStatus::UnknownOpcode},
};

TEST(X86DecoderTest, ReportsWhyDecodingFails) {
  const X86Decoder decoder;
  for (const FailureCase &c : kFailureCases) {
    SCOPED_TRACE(c.what);
    const auto bytes = exactCopy(c.bytes, c.available);
    DecodedInstruction out;
    // Leftovers from a successful decode must not survive a failed one.
    const std::uint8_t imul[] = {0x6B, 0xC0, 0x0C};
    // imul eax, eax, 0Ch is chosen because it fills three operand slots. The decode under test
    // then gets the same object and has to clear it.
    ASSERT_EQ(decoder.decode(imul, sizeof imul, 0, out), DecodeStatus::Ok);
    EXPECT_EQ(decoder.decode(bytes.get(), c.available, 0, out), c.status);
    EXPECT_EQ(out.length, 0u);
    EXPECT_EQ(out.mnemonicView(), "");
    EXPECT_EQ(out.operandCount, 0u);
    // The third slot held the immediate of the imul. An operandCount of 0 alone would not show
    // whether its kind and text had been cleared.
    EXPECT_EQ(out.operands[2].kind, OperandKind::None);
    EXPECT_EQ(out.operands[2].textView(), "");
  }
}

// The same demand for a decode that succeeds: two pairs of instructions run through one object,
// where the first of each pair sets fields that the second has no value for. The order of the
// calls is the test, so they cannot be swapped or given objects of their own.
TEST(X86DecoderTest, ReusedResultKeepsNothingFromTheLastInstruction) {
  const X86Decoder decoder;
  DecodedInstruction out;
  const std::uint8_t jump[] = {0xE9, 0x10, 0x00, 0x00, 0x00};
  const std::uint8_t imul[] = {0x6B, 0xC0, 0x0C};
  const std::uint8_t fsLoad[] = {0x64, 0x8B, 0x00};
  const std::uint8_t ret[] = {0xC3};
  // Leaves a target of 0 + 5 + 10h = 15h and the transfer flag set, neither of which imul has.
  ASSERT_EQ(decoder.decode(jump, sizeof jump, 0, out), DecodeStatus::Ok);
  ASSERT_EQ(decoder.decode(imul, sizeof imul, 0, out), DecodeStatus::Ok);
  EXPECT_EQ(out.branchTarget, 0u); // a stale target would look like a branch
  EXPECT_FALSE(out.isControlTransfer);
  // Fills two operands, one of them with the segment fs and both with a size of 32, so that the
  // ret after it has something to clear in each of the fields checked below.
  ASSERT_EQ(decoder.decode(fsLoad, sizeof fsLoad, 0, out), DecodeStatus::Ok);
  ASSERT_EQ(decoder.decode(ret, sizeof ret, 0, out), DecodeStatus::Ok);
  EXPECT_EQ(out.mnemonicView(), "ret ");
  EXPECT_EQ(out.operandCount, 0u);
  for (const DecodedOperand &operand : out.operands) {
    EXPECT_EQ(operand.kind, OperandKind::None);
    EXPECT_EQ(operand.textView(), "");
    EXPECT_EQ(operand.segmentView(), "");
    EXPECT_EQ(operand.size, 0u);
  }
}

// A relative branch with its address and the absolute target worked out by hand, independent of
// the text the decoder prints.
struct BranchCase {
  const char *what;
  std::vector<std::uint8_t> bytes;
  std::uint32_t address;
  std::uint32_t target;
};

// The target is address + length + signed displacement, kept to 32 bits. FFFFFFF0h + 5 + 20h
// passes 4 GB and leaves 15h; 0 + 5 - 10h is -0Bh, which is FFFFFFF5h. EB 80 has the displacement
// -80h, so 1000h + 2 - 80h = F82h. The last row has a displacement of 0, so its target is just the
// end of the six bytes, 406h.
const BranchCase kBranchCases[] = {
    {"forward target past 4 GB not wrapped",
     {0xE9, 0x20, 0x00, 0x00, 0x00},
     0xFFFFFFF0u,
     0x00000015u},
    {"backward target below 0 not wrapped", {0xE8, 0xF0, 0xFF, 0xFF, 0xFF}, 0, 0xFFFFFFF5u},
    {"rel8 displacement read unsigned", {0xEB, 0x80}, 0x1000, 0x00000F82u},
    {"instruction length left out of the target",
     {0x0F, 0x85, 0x00, 0x00, 0x00, 0x00},
     0x400,
     0x406u},
};

TEST(X86DecoderTest, BranchTargetsAreAbsoluteAndWrapAt32Bits) {
  const X86Decoder decoder;
  for (const BranchCase &c : kBranchCases) {
    SCOPED_TRACE(c.what);
    DecodedInstruction out;
    ASSERT_EQ(decoder.decode(c.bytes.data(), c.bytes.size(), c.address, out), DecodeStatus::Ok);
    // Without this check a missing operand would show up below only as a wrong number or text.
    ASSERT_EQ(out.operands[0].kind, OperandKind::RelativeTarget);
    EXPECT_EQ(out.branchTarget, c.target);
    char text[16];
    // Eight digits with leading zeros, the h and the terminator take 10 of the 16 characters.
    // Number and text are compared with the same target, so the two cannot drift apart.
    std::snprintf(text, sizeof text, "%08Xh", c.target);
    EXPECT_EQ(out.operands[0].textView(), text);
  }
}

// An opcode byte is ambiguous without its table: 84 is a test in the one-byte table and a jz after
// 0F. Code that tells instructions apart by opcode therefore needs both fields.
struct OpcodeCase {
  const char *what;
  std::vector<std::uint8_t> bytes;
  std::uint32_t opcode;
  // The escape bytes read as one number: 0 for one-byte opcodes, 0Fh after 0F, 0F3Ah after 0F 3A.
  std::uint32_t map;
};

// Prefixes and ModRM bytes are left out of the opcode. For D9 C9 that means D9 alone, although the
// C9 helps to choose the x87 instruction.
const OpcodeCase kOpcodeCases[] = {
    {"near jump confused with short", {0xE9, 0x00, 0x00, 0x00, 0x00}, 0xE9, 0},
    {"short jump confused with near", {0xEB, 0x00}, 0xEB, 0},
    {"prefix byte given as opcode", {0x66, 0xB8, 0x34, 0x12}, 0xB8, 0},
    {"0F escape given as opcode", {0x0F, 0x84, 0x00, 0x00, 0x00, 0x00}, 0x84, 0x0F},
    {"three-byte table not told apart", {0x66, 0x0F, 0x3A, 0x0B, 0xC1, 0x04}, 0x0B, 0x0F3A},
    {"x87 ModRM byte given as opcode", {0xD9, 0xC9}, 0xD9, 0},
};

TEST(X86DecoderTest, ReportsTheMainOpcodeByteAndItsTable) {
  const X86Decoder decoder;
  for (const OpcodeCase &c : kOpcodeCases) {
    SCOPED_TRACE(c.what);
    DecodedInstruction out;
    ASSERT_EQ(decoder.decode(c.bytes.data(), c.bytes.size(), 0, out), DecodeStatus::Ok);
    EXPECT_EQ(out.opcode, c.opcode);
    EXPECT_EQ(out.opcodeMap, c.map);
  }
}

// The segment of one operand. The instruction table expects just "eax" as the text of 64 8B 00;
// that the address is relative to fs is told here.
struct SegmentCase {
  const char *what;
  std::vector<std::uint8_t> bytes;
  // Index of the slot, counted from 0 in the order the operands are printed.
  std::size_t operand;
  const char *segment;
};

// Only an override written as a prefix is reported: [ebp-04h] goes through ss by default and has
// an empty segment. An override belongs to the memory operand, so for 64 8B 00 slot 1 has fs and
// slot 0, the register, has nothing. For lea the segment has no effect on the result, yet it is
// kept so that the prefix byte is not lost.
const SegmentCase kSegmentCases[] = {
    {"fs override of the exception frame lost", {0x64, 0x8B, 0x00}, 1, "fs"},
    {"override on a jump table lost", {0x2E, 0xFF, 0x24, 0x85, 0x00, 0x10, 0x00, 0x00}, 0, "cs"},
    {"default segment written out", {0x8B, 0x45, 0xFC}, 1, ""},
    {"register operand given a segment", {0x64, 0x8B, 0x00}, 0, ""},
    // 3E before an indirect jump, which Zydis takes for notrack, is still a ds override.
    {"ds override of an indirect jump lost",
     {0x3E, 0xFF, 0x24, 0x85, 0x00, 0x10, 0x00, 0x00},
     0,
     "ds"},
    {"override of lea lost", {0x3E, 0x8D, 0x00}, 1, "ds"},
};

TEST(X86DecoderTest, SegmentOverridesAreKeptApartFromTheAddress) {
  const X86Decoder decoder;
  for (const SegmentCase &c : kSegmentCases) {
    SCOPED_TRACE(c.what);
    DecodedInstruction out;
    ASSERT_EQ(decoder.decode(c.bytes.data(), c.bytes.size(), 0, out), DecodeStatus::Ok);
    EXPECT_EQ(out.operands[c.operand].segmentView(), c.segment);
  }
}

// The counterpart of SegmentCase for overrides that no printed operand can show.
struct SegmentPrefixCase {
  const char *what;
  std::vector<std::uint8_t> bytes;
  // Segment names in the order of their bytes, separated by one blank, or empty when there is
  // nothing left to show.
  const char *prefix;
};

// A string instruction does address memory, but its operands are not listed, so its override has
// to appear here. With 64 65 64 before an instruction with a memory operand, the last 64 goes into
// the address and the first two remain, giving "fs gs".
const SegmentPrefixCase kSegmentPrefixCases[] = {
    {"branch hint 3E on jz dropped", {0x3E, 0x74, 0x05}, "ds"},
    {"branch hint 2E on jz dropped", {0x2E, 0x74, 0x05}, "cs"},
    {"override shown twice when a memory operand shows it", {0x64, 0x8B, 0x00}, ""},
    {"override of a string instruction dropped", {0x2E, 0xA5}, "cs"},
    {"prefix invented", {0x8B, 0xC0}, ""},
    // Of several overrides the last counts and stands in the address; the others are words.
    {"earlier override of two lost", {0x65, 0x64, 0x00, 0x00}, "gs"},
    {"earlier overrides of three lost", {0x64, 0x65, 0x64, 0x00, 0x00}, "fs gs"},
};

TEST(X86DecoderTest, SegmentOverridesWithoutMemoryOperandStandBeforeTheMnemonic) {
  const X86Decoder decoder;
  for (const SegmentPrefixCase &c : kSegmentPrefixCases) {
    SCOPED_TRACE(c.what);
    DecodedInstruction out;
    ASSERT_EQ(decoder.decode(c.bytes.data(), c.bytes.size(), 0, out), DecodeStatus::Ok);
    EXPECT_EQ(out.segmentPrefixView(), c.prefix);
  }
}

// Place of an operand's number within the instruction bytes, and of the number within the
// operand's text.
struct FieldCase {
  const char *what;
  std::vector<std::uint8_t> bytes;
  std::size_t operand;
  // Counted in bytes from the start of the instruction, prefixes included. In 66 C7 05 the prefix,
  // opcode and ModRM take bytes 0 to 2 and the address 3 to 6, so the 16-bit immediate starts at
  // 7. Without a field both offset and size are 0; a real field cannot start at 0, as an opcode
  // byte comes before it.
  std::uint8_t fieldOffset;
  // In bytes, unlike the operand size, which is in bits.
  std::uint8_t fieldSize;
  // Number of characters the registers take at the front of an address, scale included and the
  // sign before the displacement not: 3 for ebp-04h, 5 for edx*4+00000010h. It is 0 for a bare
  // address and for operands that are not memory.
  std::uint8_t registersLength;
};

// Where each operand's displacement or immediate lies: a fixup belongs to the operand whose
// field starts at it.
const FieldCase kFieldCases[] = {
    {"moffs address of A1", {0xA1, 0x10, 0x00, 0x00, 0x00}, 1, 1, 4, 0},
    {"disp32 after modrm and SIB", {0x33, 0x04, 0x95, 0x10, 0x00, 0x00, 0x00}, 1, 3, 4, 5},
    {"disp8 of a base", {0x8B, 0x45, 0xFC}, 1, 2, 1, 3},
    {"memory without displacement", {0x8B, 0x00}, 1, 0, 0, 3},
    {"register has no field", {0x8B, 0x00}, 0, 0, 0, 0},
    // C7 05 disp32 imm32: the address first, the immediate after it.
    {"address of mov mem, imm32", {0xC7, 0x05, 1, 0, 0, 0, 2, 0, 0, 0}, 0, 2, 4, 0},
    {"immediate of mov mem, imm32", {0xC7, 0x05, 1, 0, 0, 0, 2, 0, 0, 0}, 1, 6, 4, 0},
    {"imm8 after a disp8", {0xC6, 0x45, 0xF0, 0x01}, 1, 3, 1, 0},
    {"relative call", {0xE8, 0, 0, 0, 0}, 0, 1, 4, 0},
    {"second immediate of enter", {0xC8, 0x10, 0x00, 0x02}, 1, 3, 1, 0},
    {"66 prefix counted", {0x66, 0xC7, 0x05, 1, 0, 0, 0, 2, 0}, 1, 7, 2, 0},
};

TEST(X86DecoderTest, OperandsTellWhereTheirFieldLies) {
  const X86Decoder decoder;
  for (const FieldCase &c : kFieldCases) {
    SCOPED_TRACE(c.what);
    DecodedInstruction out;
    ASSERT_EQ(decoder.decode(c.bytes.data(), c.bytes.size(), 0, out), DecodeStatus::Ok);
    // Rows pick one slot each, so an instruction with two fields, such as C7 05 with an address at
    // 2 and an immediate at 6, has a row for either.
    const DecodedOperand &operand = out.operands[c.operand];
    EXPECT_EQ(operand.fieldOffset, c.fieldOffset);
    EXPECT_EQ(operand.fieldSize, c.fieldSize);
    EXPECT_EQ(operand.registersLength, c.registersLength);
  }
}

} // namespace
} // namespace unitrev
