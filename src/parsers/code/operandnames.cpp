#include "parsers/code/operandnames.hpp"

#include <algorithm>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/absolutedeclareparser.hpp"
#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/declarations/variabledeclareparser.hpp"
#include "parsers/declarations/varparamdeclareparser.hpp"
#include "parsers/types/classbodydefineparser.hpp"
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

} // namespace

OperandNames::OperandNames(const FunctionDefineParser &routine, const X86Decoder &decoder)
    : unit_(routine.reader()) {
  const ByteView code = routine.code;
  hasFrame_ = code.size() >= sizeof kFrameSetup &&
              std::equal(std::begin(kFrameSetup), std::end(kFrameSetup), code.begin());
  const ClassBodyDefineParser *selfType = nullptr;
  if (hasFrame_) {
    frame_.reserve(routine.params.size() + routine.locals.size());
    const auto addSlot = [this](const VariableDeclareParser &variable) {
      if ((variable.flag1 & kFrameFlags) == 0 || (variable.flag1 & kRegisterFlag) != 0)
        return;
      // A var or out parameter's slot holds the variable's address, not its value.
      const bool byReference = dynamic_cast<const VarParamDeclareParser *>(&variable) != nullptr;
      if (byReference)
        frame_.push_back({variable.offset, FrameSlot{variable.name, nullptr}});
      else
        frame_.push_back(
            {variable.offset, FrameSlot{variable.name, classOf(variable.typeIndex),
                                        ImportedClass::of(unit_, variable.typeIndex)}});
    };
    for (const ValueParamDeclareParser *param : routine.params)
      addSlot(*param);
    for (const NameParser *local : routine.locals) {
      // An absolute variable's offset names the variable it lies over, a typed constant's
      // data lies in the code block: neither has a slot of its own.
      const auto *variable = dynamic_cast<const VariableDeclareParser *>(local);
      if (variable != nullptr && dynamic_cast<const AbsoluteDeclareParser *>(local) == nullptr &&
          dynamic_cast<const ConstVariableDeclareParser *>(local) == nullptr)
        addSlot(*variable);
    }
  }
  // Only register calls pass Self in eax; a constructor gets its class there, not Self, when
  // it is to make the instance. Constructors and destructors have the hidden flag parameter "."
  // after Self.
  const bool hasOuterFlag = routine.params.size() >= 2 && routine.params[1]->name == kOuterFlagName;
  if (routine.hasSelf() && routine.callConvention == CallConvenience::registercall && !hasOuterFlag)
    selfType = classOf(routine.params.front()->typeIndex);
  const bool objectSlots = std::any_of(frame_.begin(), frame_.end(), [](const auto &slot) {
    return slot.second.type != nullptr || slot.second.imported;
  });
  tracking_ = selfType != nullptr || objectSlots;
  if (!tracking_)
    return;
  collectEntries(routine, decoder);
  // The register convention: Self comes in eax.
  if (selfType != nullptr)
    registers_[kEax] = Value{Value::Kind::Object, selfType, Path{kSelfName}};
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
    for (const FixupItem &item : fixups->inRange(start, start + code.size())) {
      const std::uint64_t at = item.codeOffset - start;
      if (item.isAddress() && item.symbolIndex == self && at + 4 <= code.size())
        entries_.push_back(static_cast<std::uint32_t>(code[at] | code[at + 1] << 8 |
                                                      code[at + 2] << 16 | code[at + 3] << 24));
    }
  }
  std::sort(entries_.begin(), entries_.end());
}

const ClassBodyDefineParser *OperandNames::classOf(std::uint64_t typeIndex) const {
  return dynamic_cast<const ClassBodyDefineParser *>(unit_.typeAt(typeIndex));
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

void OperandNames::Path::appendTo(std::string &text) const {
  text += variable;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    text += '.';
    text += fields[i];
  }
}

void OperandNames::appendName(const DecodedInstruction &instruction, std::string &text) const {
  static constexpr std::string_view kComment = "\t// ";
  for (std::uint32_t i = 0; i < instruction.operandCount; ++i) {
    const DecodedOperand &operand = instruction.operands[i];
    if (operand.kind != OperandKind::Memory || operand.generalRegister < 0 || operand.hasIndex ||
        !operand.segmentView().empty())
      continue;
    if (operand.generalRegister == kEbp) {
      if (const FrameSlot *slot = frameSlotAt(operand.displacement)) {
        text += kComment;
        text += slot->name;
        return;
      }
      continue;
    }
    const Value &value = registers_[static_cast<std::size_t>(operand.generalRegister)];
    if (value.kind == Value::Kind::Object) {
      const FieldMemberParser *field =
          value.type != nullptr ? value.type->fieldAt(operand.displacement) : nullptr;
      const std::string_view name = field != nullptr ? std::string_view(field->name)
                                    : value.imported
                                        ? value.imported.fieldAt(operand.displacement).name
                                        : std::string_view();
      if (!name.empty()) {
        text += kComment;
        value.path.appendTo(text);
        text += '.';
        text += name;
        return;
      }
    } else if (value.kind == Value::Kind::Vmt &&
               instruction.registerEffect == RegisterEffect::Call) {
      const std::string method =
          value.type != nullptr ? std::string(virtualMethodAt(*value.type, operand.displacement))
                                : value.imported.virtualMethodAt(operand.displacement);
      if (!method.empty()) {
        text += kComment;
        text += method;
        return;
      }
    }
  }
}

const OperandNames::FrameSlot *OperandNames::frameSlotAt(std::int64_t offset) const {
  if (!hasFrame_)
    return nullptr;
  // The first variable of an offset, as a map would keep it.
  for (const auto &[slotOffset, slot] : frame_)
    if (slotOffset == offset)
      return &slot;
  return nullptr;
}

OperandNames::Value OperandNames::loadedValue(const DecodedOperand &source) const {
  if (source.kind == OperandKind::Register)
    return source.generalRegister >= 0 && source.size == 32
               ? registers_[static_cast<std::size_t>(source.generalRegister)]
               : Value{};
  if (source.kind != OperandKind::Memory || source.generalRegister < 0 || source.hasIndex ||
      !source.segmentView().empty())
    return {};
  if (source.generalRegister == kEbp) {
    // A variable of a class type holds an object of that class (or nil).
    const FrameSlot *slot = frameSlotAt(source.displacement);
    if (slot != nullptr && (slot->type != nullptr || slot->imported))
      return Value{Value::Kind::Object, slot->type, Path{slot->name}, slot->imported};
    return {};
  }
  const Value &from = registers_[static_cast<std::size_t>(source.generalRegister)];
  if (from.kind != Value::Kind::Object)
    return {};
  if (source.displacement == 0 && source.fieldSize == 0)
    return Value{Value::Kind::Vmt, from.type, {}, from.imported}; // an object's first word
  if (from.path.fieldCount == Path::kMaxFields)
    return {};
  Value value{Value::Kind::Object, nullptr, from.path};
  std::string_view name;
  if (from.type != nullptr) {
    const FieldMemberParser *field = from.type->fieldAt(source.displacement);
    if (field == nullptr)
      return {};
    name = field->name;
    value.type = classOf(field->typeIndex);
    value.imported = ImportedClass::of(unit_, field->typeIndex);
  } else {
    const ImportedField field = from.imported.fieldAt(source.displacement);
    name = field.name;
    value.imported = field.type;
  }
  if (value.type == nullptr && !value.imported)
    return {};
  value.path.fields[value.path.fieldCount++] = name;
  return value;
}

void OperandNames::follow(const DecodedInstruction &instruction) {
  const DecodedOperand &target = instruction.operands[0];
  const int written = target.kind == OperandKind::Register ? target.generalRegister : -1;
  switch (instruction.registerEffect) {
  case RegisterEffect::None:
    break;
  case RegisterEffect::Move:
    if (written >= 0)
      registers_[static_cast<std::size_t>(written)] =
          target.size == 32 ? loadedValue(instruction.operands[1]) : Value{};
    break;
  case RegisterEffect::WritesFirstOperand:
    if (written >= 0)
      registers_[static_cast<std::size_t>(written)].kind = Value::Kind::Unknown;
    else if (target.kind != OperandKind::Memory)
      forget();
    break;
  case RegisterEffect::Call:
    // The register convention: a call keeps ebx, esi, edi and ebp.
    registers_[kEax].kind = Value::Kind::Unknown;
    registers_[kEcx].kind = Value::Kind::Unknown;
    registers_[kEdx].kind = Value::Kind::Unknown;
    break;
  case RegisterEffect::Other:
    forget();
    break;
  }
  // Nothing falls through a jump or a return to the next instruction.
  if (instruction.isJump || instruction.isReturn)
    forget();
}

void OperandNames::nameAndFollow(const DecodedInstruction &instruction, std::uint32_t offset,
                                 std::string &text) {
  if (frame_.empty() && !tracking_)
    return;
  if (tracking_) {
    // The listing only moves forward.
    while (nextEntry_ < entries_.size() && entries_[nextEntry_] < offset)
      ++nextEntry_;
    if (nextEntry_ < entries_.size() && entries_[nextEntry_] == offset)
      forget();
  }
  appendName(instruction, text);
  if (tracking_)
    follow(instruction);
}

} // namespace unitrev
