#include "parsers/code/operandnames.hpp"

#include <algorithm>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/classsymbolparser.hpp"
#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/declarations/variabledeclareparser.hpp"
#include "parsers/declarations/varparamdeclareparser.hpp"
#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/classdefineparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// push ebp; mov ebp, esp: from here on ebp is the frame the variables' offsets count from.
constexpr std::uint8_t kFrameSetup[] = {0x55, 0x8B, 0xEC};
// flag1 of a parameter or local: 0x10 or 0x20 for one in the frame (its offset counts from
// ebp), 0x08 for one kept in a register (its offset is the register's number).
constexpr std::uint64_t kFrameFlags = 0x30;
constexpr std::uint64_t kRegisterFlag = 0x08;
// A VMT pointer points this far into the VMT: the virtual methods start there, the fixed
// entries (parent, class name, ...) lie before.
constexpr std::uint64_t kVmtMethodsOffset = 88;
// The parent class's VMT pointer in a VMT.
constexpr std::uint64_t kParentOffset = 40;

constexpr int kEax = 0;
constexpr int kEcx = 1;
constexpr int kEdx = 2;
constexpr int kEbp = 5;

constexpr std::string_view kSelfName = "Self";
constexpr std::string_view kOuterFlagName = ".";

// The parts of a memory operand's text "base+index*scale±disp" that naming needs.
struct Address {
  int base = -1;
  bool hasIndex = false;
  std::int64_t displacement = 0;
};

Address addressOf(const DecodedOperand &operand, int (*registerIndex)(std::string_view)) {
  Address address;
  const std::string_view text = operand.textView();
  const std::string_view registers = text.substr(0, operand.registersLength);
  const std::size_t plus = registers.find('+');
  address.base = registerIndex(registers.substr(0, plus));
  address.hasIndex =
      plus != std::string_view::npos || registers.find('*') != std::string_view::npos;
  if (address.base < 0 && !registers.empty())
    address.hasIndex = true; // an index alone: eax*4
  std::string_view disp = text.substr(operand.registersLength);
  if (disp.size() < 2 || (disp[0] != '+' && disp[0] != '-'))
    return address;
  std::int64_t value = 0;
  for (const char c : disp.substr(1, disp.size() - 2)) // without the sign and the h
    value = value * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
  address.displacement = disp[0] == '-' ? -value : value;
  return address;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

} // namespace

OperandNames::OperandNames(const FunctionDefineParser &routine, const X86Decoder &decoder)
    : unit_(routine.reader()) {
  const ByteView code = routine.code;
  hasFrame_ = code.size() >= sizeof kFrameSetup &&
              std::equal(std::begin(kFrameSetup), std::end(kFrameSetup), code.begin());
  const ClassBodyDefineParser *selfType = nullptr;
  if (hasFrame_) {
    const auto addSlot = [this](const VariableDeclareParser &variable) {
      if ((variable.flag1 & kFrameFlags) == 0 || (variable.flag1 & kRegisterFlag) != 0)
        return;
      // A var or out parameter's slot holds the variable's address, not its value.
      const bool byReference = dynamic_cast<const VarParamDeclareParser *>(&variable) != nullptr;
      frame_.emplace(variable.offset,
                     FrameSlot{variable.name, byReference ? nullptr : classOf(variable.typeIndex)});
    };
    for (const ValueParamDeclareParser *param : routine.params)
      addSlot(*param);
    for (const NameParser *local : routine.locals)
      if (const auto *variable = dynamic_cast<const VariableDeclareParser *>(local))
        addSlot(*variable);
  }
  // Only register calls pass Self in eax; a constructor gets its class there, not Self, when
  // it is to make the instance. Constructors and destructors have the hidden flag parameter "."
  // after Self.
  const bool hasOuterFlag = routine.params.size() >= 2 && routine.params[1]->name == kOuterFlagName;
  if (routine.hasSelf() && routine.callConvention == CallConvenience::registercall && !hasOuterFlag)
    selfType = classOf(routine.params.front()->typeIndex);
  const bool objectSlots = std::any_of(
      frame_.begin(), frame_.end(), [](const auto &slot) { return slot.second.type != nullptr; });
  tracking_ = selfType != nullptr || objectSlots;
  if (!tracking_)
    return;
  collectEntries(routine, decoder);
  // The register convention: Self comes in eax.
  if (selfType != nullptr)
    registers_[kEax] = Value{Value::Kind::Object, selfType, std::string(kSelfName)};
}

void OperandNames::collectEntries(const FunctionDefineParser &routine, const X86Decoder &decoder) {
  const ByteView code = routine.code;
  // Branch targets anywhere in the code, also those behind the instruction that the listing
  // reaches first: a loop's jump back comes after the place it enters.
  std::uint32_t pos = 0;
  while (pos < code.size()) {
    std::uint32_t length = 0;
    bool isBranch = false;
    std::uint32_t target = 0;
    if (decoder.decodeBranch(code.data() + pos, code.size() - pos, pos, length, isBranch, target) !=
        DecodeStatus::Ok)
      break;
    if (isBranch)
      entries_.push_back(target);
    pos += length;
  }
  // And every address of itself the routine holds (handlers, case tables' entries).
  if (const FixupsParser *fixups = unit_.fixups) {
    const std::uint64_t start = routine.codeOffset;
    const std::uint64_t self = routine.codeBlockSymbol();
    const std::uint64_t end = start + code.size();
    const auto first = std::lower_bound(
        fixups->items.begin(), fixups->items.end(), start,
        [](const FixupItem &item, std::uint64_t offset) { return item.codeOffset < offset; });
    for (auto item = first; item != fixups->items.end() && item->codeOffset < end; ++item) {
      if (!item->isAddress() || item->symbolIndex != self)
        continue;
      const std::uint64_t at = item->codeOffset - start;
      if (at <= code.size() - 4)
        entries_.push_back(static_cast<std::uint32_t>(code[at] | code[at + 1] << 8 |
                                                      code[at + 2] << 16 | code[at + 3] << 24));
    }
  }
  std::sort(entries_.begin(), entries_.end());
}

const ClassBodyDefineParser *OperandNames::classOf(std::uint64_t typeIndex) const {
  return dynamic_cast<const ClassBodyDefineParser *>(unit_.typeAt(typeIndex));
}

int OperandNames::registerIndex(std::string_view text) {
  // In the order of the encoding: eax ecx edx ebx esp ebp esi edi.
  static constexpr std::string_view kNames[8][4] = {
      {"eax", "ax", "al", "ah"}, {"ecx", "cx", "cl", "ch"}, {"edx", "dx", "dl", "dh"},
      {"ebx", "bx", "bl", "bh"}, {"esp", "sp", "", ""},     {"ebp", "bp", "", ""},
      {"esi", "si", "", ""},     {"edi", "di", "", ""}};
  if (text.empty())
    return -1;
  for (int i = 0; i < 8; ++i)
    for (const std::string_view name : kNames[i])
      if (!name.empty() && name == text)
        return i;
  return -1;
}

std::string_view OperandNames::virtualMethodAt(const ClassBodyDefineParser &type,
                                               std::int64_t displacement) const {
  const FixupsParser *fixups = unit_.fixups;
  if (fixups == nullptr || type.vmtSymbol == 0)
    return {};
  const std::uint64_t *start = fixups->startOf(type.vmtSymbol);
  if (start == nullptr)
    return {};
  const std::int64_t at = static_cast<std::int64_t>(kVmtMethodsOffset) + displacement;
  // The entries before the parent pointer are no method pointers.
  if (at < static_cast<std::int64_t>(kParentOffset) + 4)
    return {};
  const FixupItem *entry = fixups->find(*start + static_cast<std::uint64_t>(at));
  if (entry == nullptr || !entry->isAddress())
    return {};
  return unit_.symbolName(entry->symbolIndex);
}

std::string OperandNames::nameOf(const DecodedInstruction &instruction) {
  for (std::uint32_t i = 0; i < instruction.operandCount; ++i) {
    const DecodedOperand &operand = instruction.operands[i];
    if (operand.kind != OperandKind::Memory)
      continue;
    const Address address = addressOf(operand, &OperandNames::registerIndex);
    if (address.base < 0 || address.hasIndex)
      continue;
    if (address.base == kEbp && hasFrame_) {
      const auto slot = frame_.find(address.displacement);
      if (slot != frame_.end())
        return std::string(slot->second.name);
      continue;
    }
    const Value &value = registers_[static_cast<std::size_t>(address.base)];
    if (value.kind == Value::Kind::Object && value.type != nullptr) {
      if (const FieldMemberParser *field = value.type->fieldAt(address.displacement))
        return value.path + "." + std::string(field->name);
    } else if (value.kind == Value::Kind::Vmt && value.type != nullptr &&
               startsWith(instruction.mnemonicView(), "call")) {
      const std::string_view method = virtualMethodAt(*value.type, address.displacement);
      if (!method.empty())
        return std::string(method);
    }
  }
  return {};
}

void OperandNames::follow(const DecodedInstruction &instruction) {
  const std::string_view mnemonic = instruction.mnemonicView();
  const DecodedOperand &target = instruction.operands[0];
  const DecodedOperand &source = instruction.operands[1];
  const int written = target.kind == OperandKind::Register ? registerIndex(target.textView()) : -1;
  const bool isMove = mnemonic == "mov ";
  if (isMove && written >= 0 && target.size == 32) {
    Value value;
    if (source.kind == OperandKind::Register) {
      const int from = registerIndex(source.textView());
      if (from >= 0 && source.size == 32)
        value = registers_[static_cast<std::size_t>(from)];
    } else if (source.kind == OperandKind::Memory && source.segmentView().empty()) {
      const Address address = addressOf(source, &OperandNames::registerIndex);
      if (address.base == kEbp && !address.hasIndex && hasFrame_) {
        const auto slot = frame_.find(address.displacement);
        if (slot != frame_.end() && slot->second.type != nullptr)
          value = Value{Value::Kind::Object, slot->second.type, std::string(slot->second.name)};
      } else if (address.base >= 0 && !address.hasIndex) {
        const Value &from = registers_[static_cast<std::size_t>(address.base)];
        if (from.kind == Value::Kind::Object && from.type != nullptr) {
          if (address.displacement == 0 && source.fieldSize == 0) {
            value = Value{Value::Kind::Vmt, from.type, {}}; // an object's first word
          } else if (const FieldMemberParser *field = from.type->fieldAt(address.displacement)) {
            if (const ClassBodyDefineParser *type = classOf(field->typeIndex))
              value = Value{Value::Kind::Object, type, from.path + "." + std::string(field->name)};
          }
        }
      }
    }
    registers_[static_cast<std::size_t>(written)] = std::move(value);
    return;
  }
  // Instructions that change no general register, or only the one their first operand
  // names; everything else forgets what is known.
  static constexpr std::string_view kNoRegisterWrite[] = {"cmp ", "test ", "push ",
                                                          "nop ", "jmp ",  "bt "};
  static constexpr std::string_view kFirstOperandWrite[] = {
      "mov ", "lea ", "add ", "sub ", "and ", "or ",  "xor ", "inc ",   "dec ",   "shl ",
      "shr ", "sar ", "neg ", "not ", "adc ", "sbb ", "pop ", "movzx ", "movsx ", "imul "};
  if (instruction.isControlTransfer && startsWith(mnemonic, "j") && mnemonic != "jmp ") {
    return; // a conditional jump
  }
  if (startsWith(mnemonic, "call")) {
    // The register convention: a call keeps ebx, esi, edi and ebp.
    registers_[kEax] = Value{};
    registers_[kEcx] = Value{};
    registers_[kEdx] = Value{};
    return;
  }
  if (std::find(std::begin(kNoRegisterWrite), std::end(kNoRegisterWrite), mnemonic) !=
          std::end(kNoRegisterWrite) ||
      (instruction.operandCount >= 1 && target.kind == OperandKind::Memory &&
       (mnemonic == "mov " || mnemonic == "add " || mnemonic == "sub " || mnemonic == "inc " ||
        mnemonic == "dec " || mnemonic == "and " || mnemonic == "or "))) {
    if (mnemonic == "jmp ")
      forget(); // nothing falls through to the next instruction
    return;
  }
  if (std::find(std::begin(kFirstOperandWrite), std::end(kFirstOperandWrite), mnemonic) !=
          std::end(kFirstOperandWrite) &&
      written >= 0 && instruction.operandCount <= 3) {
    registers_[static_cast<std::size_t>(written)] = Value{};
    return;
  }
  if (mnemonic.starts_with('f') && written < 0)
    return; // x87 instructions write no general register, but fnstsw ax
  forget();
}

void OperandNames::nameAndFollow(const DecodedInstruction &instruction, std::uint32_t offset,
                                 std::string &text) {
  if (frame_.empty() && !tracking_)
    return;
  if (tracking_ && std::binary_search(entries_.begin(), entries_.end(), offset))
    forget();
  const std::string name = nameOf(instruction);
  if (!name.empty()) {
    text += "\t// ";
    text += name;
  }
  if (tracking_)
    follow(instruction);
}

} // namespace unitrev
