// Decoding of single 32-bit x86 instructions for the routine listings: length, mnemonic,
// visible operands as listing text, and the control-flow facts the listing needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace unitrev {

enum class OperandKind : std::uint8_t { None, Register, Memory, RelativeTarget, Immediate, Other };

// What an instruction does to the general registers, for following what they hold: nothing
// (cmp, test, push, conditional jumps, x87 and SSE without a general register operand),
// copies into its first operand (mov), writes its first operand only (add, lea, pop, movzx,
// setcc...), a call (eax, ecx and edx are lost), or anything else.
enum class RegisterEffect : std::uint8_t { None, Move, WritesFirstOperand, Call, Other };

// Texts live in fixed arrays (NUL-terminated, their lengths beside them) so that decoding one
// instruction after another into the same result never touches the heap.
struct DecodedOperand {
  static constexpr std::size_t kTextCapacity = 32;
  static constexpr std::size_t kSegmentCapacity = 4;

  OperandKind kind = OperandKind::None;
  // Width in bits: a register's or memory access's width (0 for lea's address, which is not
  // accessed), for an immediate its encoded width (83 C4 F8 gives 8, although its text has
  // the eight digits of the widened value), for a relative target the width of the encoded
  // displacement (8 for a short jump).
  std::uint32_t size = 0;
  // Register name, number, or address expression without brackets, size or segment.
  char text[kTextCapacity] = {};
  std::uint8_t textLength = 0;
  // Memory operands only: the segment register ("fs") when the instruction carries a segment
  // override prefix, empty otherwise. Kept apart from `text` so the listing decides where the
  // "fs:" goes.
  char segment[kSegmentCapacity] = {};
  std::uint8_t segmentLength = 0;
  // Memory operands only: the characters of `text` before the displacement ("edx*4" of
  // "edx*4+10h"), so that a symbol can take the displacement's place.
  std::uint8_t registersLength = 0;
  // The bytes of the instruction that hold the operand's displacement (memory), value
  // (immediate) or distance (relative target): where a fixup must lie to belong to it.
  // fieldSize 0: the operand has no such bytes.
  std::uint8_t fieldOffset = 0;
  std::uint8_t fieldSize = 0;
  // The 32-bit general register (0 eax, 1 ecx, 2 edx, 3 ebx, 4 esp, 5 ebp, 6 esi, 7 edi) that a
  // register operand is or is part of (al and ax give eax), or a memory operand's base; -1
  // for none.
  std::int8_t generalRegister = -1;
  // Memory operands only: an index register is part of the address.
  bool hasIndex = false;
  // Memory operands: the displacement, sign-extended; immediates: the value in its width.
  std::int64_t displacement = 0;

  std::string_view textView() const { return {text, textLength}; }
  std::string_view segmentView() const { return {segment, segmentLength}; }
};

struct DecodedInstruction {
  static constexpr std::size_t kMaxOperands = 5;
  static constexpr std::size_t kMnemonicCapacity = 24;
  // `opcodeMap` of anything beyond the 0F, 0F 38 and 0F 3A tables (3DNow!, XOP...).
  static constexpr std::uint32_t kOtherOpcodeMap = 0xFFFF;

  std::uint32_t length = 0;
  // Lower case and followed by exactly one blank, as in "mov ". Prefixes are not part of it:
  // see rep, repne and lock.
  char mnemonic[kMnemonicCapacity] = {};
  std::uint8_t mnemonicLength = 0;
  // Only the operands an assembler listing writes; string instructions have none, so
  // F3 A5 is just "movsd " with `rep` set. Entries from operandCount on are None and empty.
  std::uint32_t operandCount = 0;
  DecodedOperand operands[kMaxOperands];
  // Jumps, calls, returns, loops, jecxz, int/int3/into, iret, sysenter/sysexit...
  bool isControlTransfer = false;
  // ret and retf, with or without an immediate; iret is not one.
  bool isReturn = false;
  // An unconditional jmp: nothing falls through to the next instruction.
  bool isJump = false;
  RegisterEffect registerEffect = RegisterEffect::Other;
  // virtualAddress + length + displacement, modulo 2^32. Valid when operands[0] is a
  // RelativeTarget, 0 otherwise.
  std::uint32_t branchTarget = 0;
  // The main opcode byte after any escape bytes: E9 for jmp rel32, 84 for 0F 84 (jz rel32).
  std::uint32_t opcode = 0;
  // The escape that selects the opcode table: 0 for the one-byte table, 0x0F, 0x0F38 or 0x0F3A
  // (for VEX/EVEX code too), kOtherOpcodeMap for the rest.
  std::uint32_t opcodeMap = 0;
  // Prefixes written before the mnemonic: those that take effect (F3 on movsd, not F3 as
  // part of an SSE opcode) and those that the instruction ignores (F3 C3, rep ret), so that
  // the text keeps every byte; `rep` covers repe/repz as well, `repne` the F2 of bnd.
  bool repne = false;
  bool rep = false;
  bool lock = false;
  // The segment overrides that no memory operand shows (the branch hints 2E and 3E on a jz,
  // all but the last of several): "cs", "fs gs"..., written before the mnemonic so that no
  // prefix byte is lost. Empty when there is none.
  static constexpr std::size_t kSegmentPrefixCapacity = 16;
  // The operand-size prefixes 66 that nothing else in the text shows (66 before a jz or ret):
  // each is written as the word data16.
  std::uint32_t operandSizePrefixes = 0;
  // The same for the address-size prefixes 67, written as addr16.
  std::uint32_t addressSizePrefixes = 0;
  char segmentPrefix[kSegmentPrefixCapacity] = {};
  std::uint8_t segmentPrefixLength = 0;

  std::string_view mnemonicView() const { return {mnemonic, mnemonicLength}; }
  std::string_view segmentPrefixView() const { return {segmentPrefix, segmentPrefixLength}; }
};

enum class DecodeStatus {
  Ok,
  // The bytes end before the instruction does (no bytes at all included).
  OutOfBlock,
  // Anything else the decoder rejects: invalid opcodes, a lock where none may be, more than
  // 15 bytes...
  UnknownOpcode,
};

class X86Decoder {
public:
  X86Decoder();
  ~X86Decoder();
  X86Decoder(X86Decoder &&) noexcept;
  X86Decoder &operator=(X86Decoder &&) noexcept;

  // Decodes the instruction at `bytes`, reading no more than `available` bytes, as code placed
  // at `virtualAddress`. Without Ok, `out` is left cleared (length 0, no operands).
  DecodeStatus decode(const std::uint8_t *bytes, std::size_t available,
                      std::uint32_t virtualAddress, DecodedInstruction &out) const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

} // namespace unitrev
