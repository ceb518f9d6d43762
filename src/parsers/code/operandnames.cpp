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
#include "parsers/types/interfacedefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// push ebp; mov ebp, esp: from here on ebp is the frame the variables' offsets count from.
constexpr std::uint8_t kFrameSetup[] = {0x55, 0x8B, 0xEC};
// flag1 of a parameter or local: 0x10 or 0x20 for one in the frame (its offset counts from
// ebp), 0x08 for one kept in a register (its offset is the register's number).
constexpr std::uint64_t kFrameFlags = 0x30;
constexpr std::uint64_t kRegisterFlag = 0x08;
constexpr int kEax = 0;
constexpr int kEcx = 1;
constexpr int kEdx = 2;
constexpr int kEbp = 5;
constexpr int kEsi = 6;

constexpr std::string_view kSelfName = "Self";
constexpr std::string_view kOuterFlagName = ".";

} // namespace

OperandNames::Step OperandNames::Step::of(const DecodedInstruction &instruction,
                                          std::uint32_t offset) {
  Step step;
  step.offset = offset;
  step.registerEffect = instruction.registerEffect;
  step.endsFlow = instruction.isJump || instruction.isReturn;
  step.operandCount = static_cast<std::uint8_t>(instruction.operandCount);
  for (std::uint32_t i = 0; i < instruction.operandCount; ++i) {
    const DecodedOperand &from = instruction.operands[i];
    step.operands[i] = Operand{from.kind,
                               from.generalRegister,
                               !from.hasIndex && from.segmentLength == 0,
                               from.fieldSize != 0,
                               static_cast<std::uint16_t>(from.size),
                               static_cast<std::int32_t>(from.displacement)};
  }
  return step;
}

OperandNames::OperandNames(const FunctionDefineParser &routine)
    : unit_(routine.reader()), members_(unit_.classMembers()) {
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
      frame_.push_back({variable.offset,
                        FrameSlot{variable.name,
                                  byReference ? TypedValue{} : typedValueOf(variable.typeIndex)}});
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
    selfType = members_.classOf(routine.params.front()->typeIndex);
  const bool objectSlots = std::any_of(frame_.begin(), frame_.end(), [](const auto &slot) {
    return slot.second.value.holdsObject();
  });
  tracking_ = selfType != nullptr || objectSlots;
  if (!tracking_)
    return;
  collectSelfAddresses(routine);
  // The register convention: Self comes in eax.
  if (selfType != nullptr)
    registers_[kEax] = valueOf(TypedValue{selfType, nullptr}, Path{kSelfName});
}

void OperandNames::collectSelfAddresses(const FunctionDefineParser &routine) {
  // Every address of itself the routine holds (handlers, case tables' entries).
  const FixupsParser *fixups = unit_.fixups;
  if (fixups == nullptr)
    return;
  const ByteView code = routine.code;
  const std::uint64_t start = routine.codeOffset;
  const std::uint64_t self = routine.codeBlockSymbol();
  for (const FixupItem &item : fixups->inRange(start, start + code.size())) {
    const std::uint64_t at = item.codeOffset - start;
    if (item.isAddress() && item.symbolIndex == self && at + 4 <= code.size())
      entries_.push_back(static_cast<std::uint32_t>(code[at] | code[at + 1] << 8 |
                                                    code[at + 2] << 16 | code[at + 3] << 24));
  }
}

void OperandNames::addEntries(std::span<const std::uint32_t> entries) {
  if (!tracking_)
    return;
  entries_.insert(entries_.end(), entries.begin(), entries.end());
  std::sort(entries_.begin(), entries_.end());
}

OperandNames::TypedValue OperandNames::typedValueOf(std::uint64_t typeIndex) const {
  if (const ClassBodyDefineParser *type = members_.classOf(typeIndex))
    return {type, nullptr};
  if (const InterfaceDefineParser *interface = members_.interfaceOf(typeIndex))
    return {nullptr, interface};
  return {nullptr, nullptr, ImportedClass::of(unit_, typeIndex)};
}

OperandNames::Value OperandNames::valueOf(const TypedValue &typed, const Path &path) {
  if (typed.type != nullptr)
    return Value{Value::Kind::Object, typed.type, nullptr, 0, path};
  if (typed.interface != nullptr)
    return Value{Value::Kind::Interface, nullptr, typed.interface, 0, path};
  if (typed.imported)
    return Value{Value::Kind::Object, nullptr, nullptr, 0, path, typed.imported};
  return {};
}

void OperandNames::Path::appendTo(std::string &text) const {
  text += variable;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    text += '.';
    text += fields[i];
  }
}

void OperandNames::appendName(const Step &step, std::string &text) const {
  static constexpr std::string_view kComment = "\t// ";
  if (step.dynamicCall != DynamicCall::None) {
    const Value &index = registers_[kEsi];
    const Value &owner = registers_[kEax];
    const Value::Kind ownerKind =
        step.dynamicCall == DynamicCall::OfInstance ? Value::Kind::Object : Value::Kind::Vmt;
    if (index.kind == Value::Kind::DynamicIndex && owner.kind == ownerKind) {
      if (owner.type != nullptr) {
        const MethodName method = members_.dynamicMethod(*owner.type, index.dynamicIndex);
        if (!method.empty()) {
          text += kComment;
          method.appendTo(text);
        }
      } else {
        appendImportedMethod(owner.imported.dynamicMethod(index.dynamicIndex), text);
      }
    }
    return;
  }
  for (std::uint32_t i = 0; i < step.operandCount; ++i) {
    const Operand &operand = step.operands[i];
    if (operand.kind != OperandKind::Memory || operand.generalRegister < 0 || !operand.plain)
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
      const std::string_view field = fieldNameAt(value, operand.displacement);
      if (!field.empty()) {
        text += kComment;
        value.path.appendTo(text);
        text += '.';
        text += field;
        return;
      }
    } else if (step.registerEffect == RegisterEffect::Call && value.kind == Value::Kind::Vmt &&
               value.type == nullptr) {
      if (appendImportedMethod(value.imported.virtualMethodAt(operand.displacement), text))
        return;
    } else if (step.registerEffect == RegisterEffect::Call) {
      const MethodName method = calledMethod(operand);
      if (!method.empty()) {
        text += kComment;
        method.appendTo(text);
        return;
      }
    }
  }
}

std::string_view OperandNames::fieldNameAt(const Value &object, std::int64_t offset) const {
  if (object.type == nullptr)
    return object.imported.fieldAt(offset).name;
  const FieldMemberParser *field = members_.fieldAt(*object.type, offset);
  return field != nullptr ? std::string_view(field->name) : std::string_view();
}

bool OperandNames::appendImportedMethod(const std::string &method, std::string &text) {
  if (method.empty())
    return false;
  text += "\t// ";
  text += method;
  return true;
}

MethodName OperandNames::calledMethod(const Operand &operand) const {
  const Value &value = registers_[static_cast<std::size_t>(operand.generalRegister)];
  if (value.kind == Value::Kind::Vmt)
    return members_.virtualMethodAt(*value.type, operand.displacement);
  if (value.kind == Value::Kind::InterfaceTable)
    return members_.interfaceMethodAt(*value.interface, operand.displacement);
  return {};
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

OperandNames::Value OperandNames::loadedValue(const Operand &source) const {
  if (source.kind == OperandKind::Register)
    return source.generalRegister >= 0 && source.size == 32
               ? registers_[static_cast<std::size_t>(source.generalRegister)]
               : Value{};
  if (source.kind != OperandKind::Memory || source.generalRegister < 0 || !source.plain)
    return {};
  if (source.generalRegister == kEbp) {
    // A variable of a class or interface type holds an object of that class or that
    // interface (or nil).
    const FrameSlot *slot = frameSlotAt(source.displacement);
    return slot != nullptr ? valueOf(slot->value, Path{slot->name}) : Value{};
  }
  const Value &from = registers_[static_cast<std::size_t>(source.generalRegister)];
  // The first word of an object is its VMT pointer, that of an interface the pointer to its
  // method table.
  const bool firstWord = source.displacement == 0 && !source.hasField;
  if (from.kind == Value::Kind::Interface && firstWord)
    return Value{Value::Kind::InterfaceTable, nullptr, from.interface, 0, {}};
  if (from.kind != Value::Kind::Object)
    return {};
  if (firstWord)
    return Value{Value::Kind::Vmt, from.type, nullptr, 0, {}, from.imported};
  if (from.path.fieldCount == Path::kMaxFields)
    return {};
  Path path = from.path;
  if (from.type == nullptr) {
    const ImportedField field = from.imported.fieldAt(source.displacement);
    if (field.name.empty())
      return {};
    path.fields[path.fieldCount++] = field.name;
    return valueOf(TypedValue{nullptr, nullptr, field.type}, path);
  }
  const FieldMemberParser *field = members_.fieldAt(*from.type, source.displacement);
  if (field == nullptr)
    return {};
  path.fields[path.fieldCount++] = field->name;
  return valueOf(typedValueOf(field->typeIndex), path);
}

void OperandNames::follow(const Step &step) {
  const Operand &target = step.operands[0];
  const int written = target.kind == OperandKind::Register ? target.generalRegister : -1;
  switch (step.registerEffect) {
  case RegisterEffect::None:
    break;
  case RegisterEffect::Move:
    if (written == kEsi && step.operands[1].kind == OperandKind::Immediate && target.size >= 16)
      // mov si, 0FFECh: the index of a dynamic method for System's helpers.
      registers_[kEsi] = Value{Value::Kind::DynamicIndex,
                               nullptr,
                               nullptr,
                               static_cast<std::uint16_t>(step.operands[1].displacement),
                               {}};
    else if (written >= 0)
      registers_[static_cast<std::size_t>(written)] =
          target.size == 32 ? loadedValue(step.operands[1]) : Value{};
    break;
  case RegisterEffect::WritesFirstOperand:
    if (written >= 0)
      registers_[static_cast<std::size_t>(written)].kind = Value::Kind::Unknown;
    else if (target.kind != OperandKind::Memory)
      forget();
    break;
  case RegisterEffect::Call:
    // The register convention: a call keeps ebx, esi, edi and ebp. Whether the helpers of
    // dynamic calls keep the index in si, nothing tells.
    registers_[kEax].kind = Value::Kind::Unknown;
    registers_[kEcx].kind = Value::Kind::Unknown;
    registers_[kEdx].kind = Value::Kind::Unknown;
    if (step.dynamicCall != DynamicCall::None)
      registers_[kEsi].kind = Value::Kind::Unknown;
    break;
  case RegisterEffect::Other:
    forget();
    break;
  }
  // Nothing falls through a jump or a return to the next instruction.
  if (step.endsFlow)
    forget();
}

void OperandNames::nameAndFollow(const Step &step, std::string &text) {
  if (tracking_) {
    // The listing only moves forward.
    while (nextEntry_ < entries_.size() && entries_[nextEntry_] < step.offset)
      ++nextEntry_;
    if (nextEntry_ < entries_.size() && entries_[nextEntry_] == step.offset)
      forget();
  }
  appendName(step, text);
  if (tracking_)
    follow(step);
}

} // namespace unitrev
