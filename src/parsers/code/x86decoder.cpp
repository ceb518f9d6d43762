#include "parsers/code/x86decoder.hpp"

#include <Zydis/Zydis.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include <stdexcept>

#include "text/hexdigits.hpp"

namespace unitrev {

struct X86Decoder::State {
  ZydisDecoder decoder;
};

namespace {

static_assert(DecodedInstruction::kMaxOperands >= ZYDIS_MAX_OPERAND_COUNT_VISIBLE,
              "every operand Zydis can show must have a place in the result");

// Writes into one of the result's fixed arrays and, when done, its length beside it. Output
// that does not fit is dropped instead of overrunning; the capacities are chosen so that this
// never happens for real operands.
class FixedText {
public:
  template <std::size_t N>
  FixedText(char (&buffer)[N], std::uint8_t &length)
      : begin_(buffer), pos_(buffer), end_(buffer + N - 1), length_(length) {
    static_assert(N <= 256, "the length must fit its byte");
  }
  ~FixedText() {
    *pos_ = '\0';
    length_ = static_cast<std::uint8_t>(pos_ - begin_);
  }
  FixedText(const FixedText &) = delete;
  FixedText &operator=(const FixedText &) = delete;

  bool empty() const { return pos_ == begin_; }
  std::size_t size() const { return static_cast<std::size_t>(pos_ - begin_); }

  void put(char c) {
    if (pos_ != end_)
      *pos_++ = c;
  }

  void put(std::string_view text) {
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(end_ - pos_));
    std::memcpy(pos_, text.data(), count);
    pos_ += count;
  }

  // A name of a table: with room for the whole entry, copied as one block of fixed size,
  // which needs no call.
  template <std::size_t N> void put(const char (&name)[N], std::size_t length) {
    if (static_cast<std::size_t>(end_ - pos_) >= N) {
      std::memcpy(pos_, name, N);
      pos_ += length;
    } else {
      put(std::string_view(name, length));
    }
  }

  // Upper-case hexadecimal with at least `digits` digits and the suffix h. A leading "0"
  // beyond those digits only with leadingZero, where the number starts with a letter: the
  // listing adds one itself to the operands that are one number.
  void hex(std::uint64_t value, unsigned digits, bool leadingZero = false) {
    // The number is made in a block of its own, from its end, and copied at once.
    char number[20];
    unsigned count = static_cast<unsigned>(std::bit_width(value) + 3) / 4;
    count = std::clamp(std::max(count, digits), 1u, 16u);
    const bool zero = leadingZero && kHexDigits[(value >> (4 * (count - 1))) & 0xF] > '9';
    char *const first = number + (zero ? 1 : 0);
    number[0] = '0';
    for (unsigned i = count; i > 0; --i, value >>= 4)
      first[i - 1] = kHexDigits[value & 0xF];
    first[count] = 'h';
    put(number, static_cast<std::size_t>(first + count + 1 - number));
  }

private:
  char *begin_;
  char *pos_;
  char *end_;
  std::uint8_t &length_;
};

std::uint64_t lowBits(std::uint64_t value, unsigned bits) {
  return bits >= 64 ? value : value & ((std::uint64_t{1} << bits) - 1);
}

// The names of the values of a Zydis enumeration (registers, mnemonics) as the listing writes
// them, looked up once: every instruction needs a few. A short one is copied as one block of
// fixed size, which needs no call.
template <int MaxValue> class NameTable {
public:
  // nameOf(value) gives the name of each value from 0 to MaxValue.
  template <class NameOf> explicit NameTable(NameOf nameOf) {
    for (int value = 0; value <= MaxValue; ++value) {
      const std::string_view name = nameOf(value);
      Entry &entry = entries_[static_cast<std::size_t>(value)];
      entry.full = name;
      FixedText text(entry.text, entry.length);
      if (name.size() < sizeof entry.text)
        text.put(name);
    }
  }

  void put(FixedText &text, int value) const {
    if (value < 0 || value > MaxValue)
      return;
    const Entry &entry = entries_[static_cast<std::size_t>(value)];
    if (entry.length != 0 || entry.full.empty())
      text.put(entry.text, entry.length);
    else
      text.put(entry.full);
  }

private:
  struct Entry {
    char text[15] = {};
    std::uint8_t length = 0;
    std::string_view full;
  };
  std::array<Entry, MaxValue + 1> entries_{};
};

std::string_view viewOf(const ZydisShortString *text) {
  return text != nullptr ? std::string_view(text->data, text->size) : std::string_view();
}

void putRegister(FixedText &text, ZydisRegister reg) {
  // Zydis says st0..st7; Delphi's assembler (like MASM) wants st(0)..st(7).
  static constexpr std::string_view kStackRegisters[] = {"st(0)", "st(1)", "st(2)", "st(3)",
                                                         "st(4)", "st(5)", "st(6)", "st(7)"};
  static const NameTable<ZYDIS_REGISTER_MAX_VALUE> names([](int value) {
    if (value >= ZYDIS_REGISTER_ST0 && value <= ZYDIS_REGISTER_ST7)
      return kStackRegisters[value - ZYDIS_REGISTER_ST0];
    return viewOf(ZydisRegisterGetStringWrapped(static_cast<ZydisRegister>(value)));
  });
  names.put(text, reg);
}

void putMnemonic(FixedText &text, ZydisMnemonic mnemonic) {
  static const NameTable<ZYDIS_MNEMONIC_MAX_VALUE> names([](int value) {
    return viewOf(ZydisMnemonicGetStringWrapped(static_cast<ZydisMnemonic>(value)));
  });
  names.put(text, mnemonic);
}

// base+index*scale±displacement. The displacement keeps the width it is encoded with (ebp-04h
// against ebp-00000004h) because the listing must reassemble to the same bytes. Returns the
// length of the base and index part.
std::size_t putAddress(FixedText &text, const ZydisDecodedInstruction &instruction,
                       const ZydisDecodedOperandMem &mem) {
  const bool hasBase = mem.base != ZYDIS_REGISTER_NONE;
  const bool hasIndex = mem.index != ZYDIS_REGISTER_NONE;
  if (hasBase)
    putRegister(text, mem.base);
  if (hasIndex) {
    if (hasBase)
      text.put('+');
    putRegister(text, mem.index);
    if (mem.scale > 1) {
      text.put('*');
      text.put(static_cast<char>('0' + mem.scale));
    }
  }
  const std::size_t registersLength = text.size();
  const unsigned dispBits =
      instruction.raw.disp.size != 0 ? instruction.raw.disp.size : instruction.address_width;
  if (!mem.disp.has_displacement) {
    if (text.empty()) // no modrm form gets here; keep the operand from being blank anyway
      text.hex(0, dispBits / 4);
    return registersLength;
  }
  const std::int64_t disp = mem.disp.value;
  if (!hasBase && !hasIndex) {
    // An absolute address; Zydis hands it over sign-extended.
    text.hex(lowBits(static_cast<std::uint64_t>(disp), dispBits), dispBits / 4);
    return registersLength;
  }
  if (disp < 0) {
    text.put('-');
    text.hex(std::uint64_t{0} - static_cast<std::uint64_t>(disp), dispBits / 4);
  } else {
    text.put('+');
    text.hex(static_cast<std::uint64_t>(disp), dispBits / 4);
  }
  return registersLength;
}

// The general register a register is or is part of, in encoding order; -1 for the others.
std::int8_t generalRegisterOf(ZydisRegister reg) {
  if (reg >= ZYDIS_REGISTER_EAX && reg <= ZYDIS_REGISTER_EDI)
    return static_cast<std::int8_t>(reg - ZYDIS_REGISTER_EAX);
  if (reg >= ZYDIS_REGISTER_AX && reg <= ZYDIS_REGISTER_DI)
    return static_cast<std::int8_t>(reg - ZYDIS_REGISTER_AX);
  if (reg >= ZYDIS_REGISTER_AL && reg <= ZYDIS_REGISTER_BL)
    return static_cast<std::int8_t>(reg - ZYDIS_REGISTER_AL);
  if (reg >= ZYDIS_REGISTER_AH && reg <= ZYDIS_REGISTER_BH)
    return static_cast<std::int8_t>(reg - ZYDIS_REGISTER_AH);
  return -1;
}

RegisterEffect registerEffectOf(const ZydisDecodedInstruction &instruction,
                                const ZydisDecodedOperand *operands, ZyanU8 visible) {
  switch (instruction.mnemonic) {
  case ZYDIS_MNEMONIC_MOV:
    return RegisterEffect::Move;
  case ZYDIS_MNEMONIC_CMP:
  case ZYDIS_MNEMONIC_TEST:
  case ZYDIS_MNEMONIC_PUSH:
  case ZYDIS_MNEMONIC_NOP:
  case ZYDIS_MNEMONIC_BT:
  case ZYDIS_MNEMONIC_JMP:
    return RegisterEffect::None;
  case ZYDIS_MNEMONIC_CALL:
    return RegisterEffect::Call;
  case ZYDIS_MNEMONIC_LEA:
  case ZYDIS_MNEMONIC_ADD:
  case ZYDIS_MNEMONIC_SUB:
  case ZYDIS_MNEMONIC_AND:
  case ZYDIS_MNEMONIC_OR:
  case ZYDIS_MNEMONIC_XOR:
  case ZYDIS_MNEMONIC_INC:
  case ZYDIS_MNEMONIC_DEC:
  case ZYDIS_MNEMONIC_SHL:
  case ZYDIS_MNEMONIC_SHR:
  case ZYDIS_MNEMONIC_SAR:
  case ZYDIS_MNEMONIC_NEG:
  case ZYDIS_MNEMONIC_NOT:
  case ZYDIS_MNEMONIC_ADC:
  case ZYDIS_MNEMONIC_SBB:
  case ZYDIS_MNEMONIC_POP:
  case ZYDIS_MNEMONIC_MOVZX:
  case ZYDIS_MNEMONIC_MOVSX:
    return RegisterEffect::WritesFirstOperand;
  case ZYDIS_MNEMONIC_IMUL:
    // The one-operand form writes edx:eax.
    return visible >= 2 ? RegisterEffect::WritesFirstOperand : RegisterEffect::Other;
  default:
    break;
  }
  if (instruction.meta.category == ZYDIS_CATEGORY_COND_BR ||
      instruction.meta.category == ZYDIS_CATEGORY_SETCC ||
      instruction.meta.category == ZYDIS_CATEGORY_CMOV)
    return instruction.meta.category == ZYDIS_CATEGORY_COND_BR ? RegisterEffect::None
                                                               : RegisterEffect::WritesFirstOperand;
  // x87 and SSE code writes no general register unless one is its operand (fnstsw ax).
  const bool floatingPoint = instruction.meta.isa_set == ZYDIS_ISA_SET_X87 ||
                             instruction.meta.isa_ext == ZYDIS_ISA_EXT_SSE ||
                             instruction.meta.isa_ext == ZYDIS_ISA_EXT_SSE2;
  if (!floatingPoint)
    return RegisterEffect::Other;
  for (ZyanU8 i = 0; i < visible; ++i)
    if (operands[i].type == ZYDIS_OPERAND_TYPE_REGISTER &&
        generalRegisterOf(operands[i].reg.value) >= 0)
      return RegisterEffect::Other;
  return RegisterEffect::None;
}

// The segment register a prefix byte selects, or none.
ZydisRegister segmentOfPrefix(ZyanU8 value) {
  switch (value) {
  case 0x26:
    return ZYDIS_REGISTER_ES;
  case 0x2E:
    return ZYDIS_REGISTER_CS;
  case 0x36:
    return ZYDIS_REGISTER_SS;
  case 0x3E:
    return ZYDIS_REGISTER_DS;
  case 0x64:
    return ZYDIS_REGISTER_FS;
  case 0x65:
    return ZYDIS_REGISTER_GS;
  default:
    return ZYDIS_REGISTER_NONE;
  }
}

// The segment register of the last segment override prefix (the one that counts), or none.
ZydisRegister segmentOverride(const ZydisDecodedInstruction &instruction) {
  ZydisRegister segment = ZYDIS_REGISTER_NONE;
  for (ZyanU8 i = 0; i < instruction.raw.prefix_count; ++i)
    if (const ZydisRegister prefix = segmentOfPrefix(instruction.raw.prefixes[i].value);
        prefix != ZYDIS_REGISTER_NONE)
      segment = prefix;
  return segment;
}

// The segment prefixes that no memory operand shows, in their order: all but the last when a
// memory operand shows that one (64 65 64 00 00 gives "fs gs"), else all.
void putSegmentPrefixes(FixedText &text, const ZydisDecodedInstruction &instruction,
                        bool lastShown) {
  int last = -1;
  for (ZyanU8 i = 0; i < instruction.raw.prefix_count; ++i)
    if (segmentOfPrefix(instruction.raw.prefixes[i].value) != ZYDIS_REGISTER_NONE)
      last = i;
  for (ZyanU8 i = 0; i < instruction.raw.prefix_count; ++i) {
    const ZydisRegister segment = segmentOfPrefix(instruction.raw.prefixes[i].value);
    if (segment == ZYDIS_REGISTER_NONE || (lastShown && i == last))
      continue;
    if (!text.empty())
      text.put(' ');
    putRegister(text, segment);
  }
}

// The prefix bytes of the value that the text does not show: those the instruction ignores,
// and the effective one when nothing else in the text shows it.
unsigned countHiddenPrefixes(const ZydisDecodedInstruction &instruction, ZyanU8 value,
                             bool effectShown) {
  unsigned hidden = 0;
  for (ZyanU8 i = 0; i < instruction.raw.prefix_count; ++i) {
    const auto &prefix = instruction.raw.prefixes[i];
    if (prefix.value == value && (prefix.type == ZYDIS_PREFIX_TYPE_IGNORED ||
                                  (prefix.type == ZYDIS_PREFIX_TYPE_EFFECTIVE && !effectShown)))
      ++hidden;
  }
  return hidden;
}

// The 66 prefixes the text does not show: one that the instruction ignores (the first of 66 66),
// and one that takes effect where neither an operand of 16 bits nor a name of its own (cbw,
// movsw, pushf, iret) tells it, as on a jump or ret.
unsigned hiddenOperandSizePrefixes(const ZydisDecodedInstruction &instruction,
                                   const DecodedInstruction &out) {
  bool shown = false;
  for (std::uint32_t i = 0; i < out.operandCount; ++i) {
    const DecodedOperand &operand = out.operands[i];
    shown = shown || (operand.size == 16 && (operand.kind == OperandKind::Register ||
                                             operand.kind == OperandKind::Memory ||
                                             operand.kind == OperandKind::Immediate));
  }
  switch (instruction.mnemonic) {
  case ZYDIS_MNEMONIC_CBW:
  case ZYDIS_MNEMONIC_CWD:
  case ZYDIS_MNEMONIC_MOVSW:
  case ZYDIS_MNEMONIC_STOSW:
  case ZYDIS_MNEMONIC_LODSW:
  case ZYDIS_MNEMONIC_SCASW:
  case ZYDIS_MNEMONIC_CMPSW:
  case ZYDIS_MNEMONIC_INSW:
  case ZYDIS_MNEMONIC_OUTSW:
  case ZYDIS_MNEMONIC_PUSHF:
  case ZYDIS_MNEMONIC_POPF:
  case ZYDIS_MNEMONIC_IRET:
  case ZYDIS_MNEMONIC_PUSHA:
  case ZYDIS_MNEMONIC_POPA:
    shown = true;
    break;
  default:
    break;
  }
  return countHiddenPrefixes(instruction, 0x66, shown);
}

// The 67 prefixes the text does not show: only a memory operand's 16-bit address ([bx+si]) and
// jcxz's name tell the address size; on anything else (loop, movsb, an instruction without
// memory) the byte would be lost.
unsigned hiddenAddressSizePrefixes(const ZydisDecodedInstruction &instruction,
                                   const DecodedInstruction &out) {
  bool shown = instruction.mnemonic == ZYDIS_MNEMONIC_JCXZ;
  for (std::uint32_t i = 0; i < out.operandCount; ++i)
    shown = shown || out.operands[i].kind == OperandKind::Memory;
  return countHiddenPrefixes(instruction, 0x67, shown);
}

// True when a prefix byte of the value stands before the opcode and the instruction ignores it
// (F3 before ret).
bool hasIgnoredPrefix(const ZydisDecodedInstruction &instruction, ZyanU8 value) {
  for (ZyanU8 i = 0; i < instruction.raw.prefix_count; ++i)
    if (instruction.raw.prefixes[i].value == value &&
        instruction.raw.prefixes[i].type == ZYDIS_PREFIX_TYPE_IGNORED)
      return true;
  return false;
}

// An immediate gets two digits per byte of the width it has in the instruction. Zydis reports
// the encoded width, so a sign-extended imm8 (83 C4 F8, 6A 05) is widened to the operand size
// here; zero-extended ones (ret 8, enter, shift counts, SSE selectors) keep their own width.
unsigned immediateBits(const ZydisDecodedInstruction &instruction,
                       const ZydisDecodedOperand &operand) {
  unsigned bits = operand.size;
  if (operand.imm.is_signed && instruction.operand_width > bits)
    bits = instruction.operand_width;
  if (bits == 0)
    bits = 8;
  return bits > 64 ? 64 : bits;
}

// immediates counts the immediate operands converted before this one: Zydis keeps their bytes
// in raw.imm in operand order.
void convertOperand(const ZydisDecodedInstruction &instruction, const ZydisDecodedOperand &source,
                    std::uint32_t virtualAddress, ZydisRegister segmentRegister,
                    unsigned &immediates, DecodedOperand &target, std::uint32_t &branchTarget) {
  FixedText text(target.text, target.textLength);
  target.size = source.size;
  switch (source.type) {
  case ZYDIS_OPERAND_TYPE_REGISTER:
    target.kind = OperandKind::Register;
    putRegister(text, source.reg.value);
    target.generalRegister = generalRegisterOf(source.reg.value);
    break;
  case ZYDIS_OPERAND_TYPE_MEMORY:
    target.kind = OperandKind::Memory;
    // Only a 32-bit base counts; 16-bit addresses ([bp+si]) are told as having an index.
    if (source.mem.base >= ZYDIS_REGISTER_EAX && source.mem.base <= ZYDIS_REGISTER_EDI)
      target.generalRegister = static_cast<std::int8_t>(source.mem.base - ZYDIS_REGISTER_EAX);
    target.hasIndex = source.mem.index != ZYDIS_REGISTER_NONE ||
                      (source.mem.base != ZYDIS_REGISTER_NONE && target.generalRegister < 0);
    target.displacement = source.mem.disp.has_displacement ? source.mem.disp.value : 0;
    if (source.mem.type == ZYDIS_MEMOP_TYPE_AGEN)
      target.size = 0;
    target.registersLength = static_cast<std::uint8_t>(putAddress(text, instruction, source.mem));
    if (source.mem.disp.has_displacement) {
      target.fieldOffset = instruction.raw.disp.offset;
      target.fieldSize = instruction.raw.disp.size / 8;
    }
    if (segmentRegister != ZYDIS_REGISTER_NONE) {
      FixedText segment(target.segment, target.segmentLength);
      putRegister(segment, segmentRegister);
    }
    break;
  case ZYDIS_OPERAND_TYPE_POINTER:
    // jmp/call ptr16:32 (EA, 9A): selector, then the offset in the operand size; two numbers
    // in one operand, so each gets its leading 0 here.
    target.kind = OperandKind::Other;
    text.hex(source.ptr.segment, 4, true);
    text.put(':');
    text.hex(source.ptr.offset, source.size > 32 ? 8 : 4, true);
    break;
  case ZYDIS_OPERAND_TYPE_IMMEDIATE:
    if (immediates < 2) {
      target.fieldOffset = instruction.raw.imm[immediates].offset;
      target.fieldSize = instruction.raw.imm[immediates].size / 8;
      ++immediates;
    }
    if (source.imm.is_relative) {
      target.kind = OperandKind::RelativeTarget;
      const auto destination = static_cast<std::uint32_t>(
          virtualAddress + instruction.length + static_cast<std::uint64_t>(source.imm.value.s));
      text.hex(destination, 8);
      branchTarget = destination; // x86 has at most one, and always as the first operand
    } else {
      target.kind = OperandKind::Immediate;
      // The text has the widened digits; size stays the encoded width, so that only a
      // 32-bit immediate, which can hold an address, is taken for one.
      const unsigned bits = immediateBits(instruction, source);
      text.hex(lowBits(source.imm.value.u, bits), bits < 8 ? 2 : bits / 4);
      target.displacement = static_cast<std::int64_t>(lowBits(source.imm.value.u, bits));
    }
    break;
  default:
    target.kind = OperandKind::Other;
    break;
  }
}

bool transfersControl(const ZydisDecodedInstruction &instruction) {
  if (instruction.meta.branch_type != ZYDIS_BRANCH_TYPE_NONE)
    return true;
  switch (instruction.meta.category) {
  case ZYDIS_CATEGORY_CALL:
  case ZYDIS_CATEGORY_COND_BR:
  case ZYDIS_CATEGORY_UNCOND_BR:
  case ZYDIS_CATEGORY_RET: // iret too
  case ZYDIS_CATEGORY_INTERRUPT:
  case ZYDIS_CATEGORY_SYSCALL:
  case ZYDIS_CATEGORY_SYSRET:
    return true;
  default:
    return false;
  }
}

std::uint32_t opcodeMapOf(ZydisOpcodeMap map) {
  switch (map) {
  case ZYDIS_OPCODE_MAP_DEFAULT:
    return 0;
  case ZYDIS_OPCODE_MAP_0F:
    return 0x0F;
  case ZYDIS_OPCODE_MAP_0F38:
    return 0x0F38;
  case ZYDIS_OPCODE_MAP_0F3A:
    return 0x0F3A;
  default:
    return DecodedInstruction::kOtherOpcodeMap;
  }
}

void clear(DecodedInstruction &out) {
  out.length = 0;
  out.mnemonic[0] = '\0';
  out.mnemonicLength = 0;
  // The operands from operandCount on are clear already: only the last result's are reset.
  const std::uint32_t used =
      std::min<std::uint32_t>(out.operandCount, DecodedInstruction::kMaxOperands);
  out.operandCount = 0;
  for (std::uint32_t i = 0; i < used; ++i) {
    DecodedOperand &operand = out.operands[i];
    operand.kind = OperandKind::None;
    operand.size = 0;
    operand.text[0] = '\0';
    operand.textLength = 0;
    operand.segment[0] = '\0';
    operand.segmentLength = 0;
    operand.registersLength = 0;
    operand.fieldOffset = 0;
    operand.fieldSize = 0;
    operand.generalRegister = -1;
    operand.hasIndex = false;
    operand.displacement = 0;
  }
  out.segmentPrefix[0] = '\0';
  out.segmentPrefixLength = 0;
  out.operandSizePrefixes = 0;
  out.addressSizePrefixes = 0;
  out.isControlTransfer = false;
  out.isReturn = false;
  out.isJump = false;
  out.registerEffect = RegisterEffect::Other;
  out.branchTarget = 0;
  out.opcode = 0;
  out.opcodeMap = 0;
  out.repne = false;
  out.rep = false;
  out.lock = false;
}

} // namespace

X86Decoder::X86Decoder() : state_(std::make_unique<State>()) {
  if (!ZYAN_SUCCESS(
          ZydisDecoderInit(&state_->decoder, ZYDIS_MACHINE_MODE_LEGACY_32, ZYDIS_STACK_WIDTH_32)))
    throw std::runtime_error("X86Decoder: the Zydis decoder cannot be set up");
}

X86Decoder::~X86Decoder() = default;
X86Decoder::X86Decoder(X86Decoder &&) noexcept = default;
X86Decoder &X86Decoder::operator=(X86Decoder &&) noexcept = default;

DecodeStatus X86Decoder::decode(const std::uint8_t *bytes, std::size_t available,
                                std::uint32_t virtualAddress, DecodedInstruction &out) const {
  clear(out);
  if (bytes == nullptr || available == 0)
    return DecodeStatus::OutOfBlock;

  ZydisDecoderContext context;
  ZydisDecodedInstruction instruction;
  ZyanStatus status =
      ZydisDecoderDecodeInstruction(&state_->decoder, &context, bytes, available, &instruction);
  if (status == ZYDIS_STATUS_NO_MORE_DATA)
    return DecodeStatus::OutOfBlock;
  if (!ZYAN_SUCCESS(status))
    return DecodeStatus::UnknownOpcode;

  // Zydis puts the operands an assembler writes first, so asking for operand_count_visible
  // skips the hidden ones (movsd's esi/edi, push's esp...) without decoding them.
  ZydisDecodedOperand operands[ZYDIS_MAX_OPERAND_COUNT_VISIBLE];
  const ZyanU8 visible = instruction.operand_count_visible;
  status = ZydisDecoderDecodeOperands(&state_->decoder, &context, &instruction, operands, visible);
  if (!ZYAN_SUCCESS(status))
    return DecodeStatus::UnknownOpcode;

  out.length = instruction.length;
  {
    FixedText mnemonic(out.mnemonic, out.mnemonicLength);
    // Zydis has no retf: a far return is "ret" with a far branch type.
    const bool farReturn = instruction.mnemonic == ZYDIS_MNEMONIC_RET &&
                           instruction.meta.branch_type == ZYDIS_BRANCH_TYPE_FAR;
    if (farReturn)
      mnemonic.put("retf");
    else
      putMnemonic(mnemonic, instruction.mnemonic);
    mnemonic.put(' ');
  }
  // Most instructions have no prefix: then there is nothing to look for among them.
  const bool prefixed = instruction.raw.prefix_count != 0;
  const ZydisRegister segment = prefixed ? segmentOverride(instruction) : ZYDIS_REGISTER_NONE;
  bool segmentShown = false;
  unsigned immediates = 0;
  for (ZyanU8 i = 0; i < visible; ++i) {
    if (operands[i].visibility == ZYDIS_OPERAND_VISIBILITY_HIDDEN)
      continue;
    segmentShown = segmentShown || operands[i].type == ZYDIS_OPERAND_TYPE_MEMORY;
    convertOperand(instruction, operands[i], virtualAddress, segment, immediates,
                   out.operands[out.operandCount++], out.branchTarget);
  }
  if (prefixed) {
    out.operandSizePrefixes = hiddenOperandSizePrefixes(instruction, out);
    out.addressSizePrefixes = hiddenAddressSizePrefixes(instruction, out);
  }
  if (segment != ZYDIS_REGISTER_NONE) {
    FixedText prefixes(out.segmentPrefix, out.segmentPrefixLength);
    putSegmentPrefixes(prefixes, instruction, segmentShown);
  }
  out.isControlTransfer = transfersControl(instruction);
  out.isReturn = instruction.mnemonic == ZYDIS_MNEMONIC_RET;
  out.isJump = instruction.mnemonic == ZYDIS_MNEMONIC_JMP;
  out.registerEffect = registerEffectOf(instruction, operands, visible);
  out.opcode = instruction.opcode;
  out.opcodeMap = opcodeMapOf(instruction.opcode_map);
  // F2 as bnd (on branches) and ignored F2/F3 are written as repne/rep: the text keeps the
  // byte, and Delphi's assembler knows no bnd.
  out.repne = (instruction.attributes & (ZYDIS_ATTRIB_HAS_REPNE | ZYDIS_ATTRIB_HAS_BND)) != 0 ||
              (prefixed && hasIgnoredPrefix(instruction, 0xF2));
  out.rep = (instruction.attributes & (ZYDIS_ATTRIB_HAS_REP | ZYDIS_ATTRIB_HAS_REPE)) != 0 ||
            (prefixed && hasIgnoredPrefix(instruction, 0xF3));
  out.lock = (instruction.attributes & ZYDIS_ATTRIB_HAS_LOCK) != 0;
  return DecodeStatus::Ok;
}

} // namespace unitrev
