#include "parsers/types/methodmemberparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/types/genericdeclarationname.hpp"
#include "parsers/types/memberlines.hpp"
#include "parsers/types/proceduredefineparser.hpp"
#include "parsers/types/structureddefineparser.hpp"
#include "text/pascalname.hpp"

namespace unitrev {
namespace {

constexpr std::uint64_t kExtraByteFlag = 0x40;
constexpr std::uint64_t kExtraBytesMask = 0xC0;
constexpr std::uint8_t kInfoTag = 0x9C;
constexpr std::uint32_t kMaxLookAhead = 4;
// The first parameter of a method.
constexpr std::string_view kSelfName = "Self";

// Kinds of the first item of the 0x9C record that follows every member.
bool isInfoKind(std::uint8_t kind) {
  return kind == 0x01 || kind == 0x09 || kind == 0x10 || kind == 0x12 || kind == 0x13 ||
         kind == 0x14;
}

// The static class methods (flags & 0xC0 = 0xC0) have two or three extra bytes; the count is
// not known from the flags, so they end where the member's 0x9C record begins.
std::uint32_t lookAheadCount(const DcuParser &reader) {
  const auto &bytes = reader.data();
  for (std::uint32_t count = 0; count < kMaxLookAhead; ++count) {
    const std::size_t at = static_cast<std::size_t>(reader.position()) + count;
    if (at + 1 >= bytes.size())
      break;
    if (bytes[at] == kInfoTag && isInfoKind(bytes[at + 1]))
      return count;
  }
  throw DcuException(
      fmt::format(FMT_COMPILE("No 0x9C record within {} bytes after the method at ${:X}."),
                  kMaxLookAhead, reader.position()));
}

// The dispatch kind in bits 0xE0 of flag1, and the directive each one writes.
constexpr std::uint64_t kDispatchMask = 0xE0;
constexpr std::uint64_t kVirtualDispatch = 0x40;
constexpr std::uint64_t kOverrideDispatch = 0x60;
constexpr std::uint64_t kDynamicDispatch = 0x80;
constexpr std::uint64_t kDynamicOverrideDispatch = 0xA0;
constexpr std::uint64_t kMessageDispatch = 0xC0;

struct Dispatch {
  std::uint64_t bits;
  std::string_view directive;
};

constexpr Dispatch kDispatches[] = {
    {kVirtualDispatch, "virtual"},
    {kOverrideDispatch, "override"},
    {kDynamicDispatch, "dynamic"},
    {kDynamicOverrideDispatch, "override"},
};

// Bit of the single extra byte that marks an overloaded method.
constexpr std::uint8_t kOverloadFlag = 0x20;
// The low bits of that byte: the kind of routine, 2 and 4 for the class constructor and
// destructor (Classes 0x1DC64 `2E 07 "Create@" 00 30 00 E8 E9 3F 01 35 02`: flags $D40,
// extra 02; Destroy@ at 0x1DC81 extra 04; bit 0x80 beside them is not known).
constexpr std::uint8_t kRoutineKindMask = 0x07;
constexpr std::uint8_t kClassConstructor = 0x02;
constexpr std::uint8_t kClassDestructor = 0x04;

// Interface methods have no byte that marks an overload; two methods of one name in the type
// are overloads all the same (Delphi requires the directive on each of them).
bool nameRepeats(const StructuredDefineParser &owner, std::string_view name) {
  return owner.hasMethodsNamed(name);
}

} // namespace

std::uint8_t MethodMemberParser::classRoutineKind() const {
  if ((methodFlags & kExtraBytesMask) != kExtraByteFlag || extraBytes.size() != 1 ||
      !name.ends_with('@'))
    return 0;
  const std::uint8_t kind = extraBytes[0] & kRoutineKindMask;
  return kind == kClassConstructor || kind == kClassDestructor ? kind : 0;
}

std::string MethodMemberParser::keyword(bool isFunction) const {
  if (const std::uint8_t kind = classRoutineKind(); kind != 0)
    return kind == kClassConstructor ? "class constructor" : "class destructor";
  const std::string_view kind = routineKeyword(isFunction);
  return isClassMember() ? fmt::format(FMT_COMPILE("class {}"), kind) : std::string(kind);
}

const FunctionDefineParser *MethodMemberParser::implementation() const {
  const DcuParser &unit = reader();
  if (inInterface)
    return nullptr;
  const BaseParser *record = unit.symbols.find(routine);
  return record != nullptr ? record->asRoutine() : nullptr;
}

void MethodMemberParser::appendDirectives(std::string &text,
                                          const FunctionDefineParser &body) const {
  if ((methodFlags & kExtraBytesMask) == kExtraByteFlag && extraBytes.size() == 1 &&
      (extraBytes[0] & kOverloadFlag) != 0)
    text += " overload;";
  const std::uint64_t dispatch = flag1 & kDispatchMask;
  if (dispatch == kMessageDispatch)
    fmt::format_to(std::back_inserter(text), FMT_COMPILE(" message ${:04X};"),
                   static_cast<std::uint64_t>(slot) & 0xFFFF);
  for (const Dispatch &entry : kDispatches)
    if (entry.bits == dispatch)
      fmt::format_to(std::back_inserter(text), FMT_COMPILE(" {};"), entry.directive);
  if (body.isAbstractStub())
    text += " abstract;";
  if (isClassMember() && !body.hasSelf() && classRoutineKind() == 0)
    text += " static;";
  if (body.isInline())
    text += " inline;";
}

std::string MethodMemberParser::interfaceHeading() const {
  const auto *type = procedureOf(reader().typeAt(methodFlags));
  if (type == nullptr)
    return {};
  // The procedural type of an interface method passes Self explicitly, as its first
  // parameter.
  const bool self = !type->params.empty() && type->params.front()->name == kSelfName;
  const bool isFunction = type->isFunction();
  std::string text = keyword(isFunction);
  text += ' ';
  text += PascalName::identifier(name);
  // The parenthesis is taken back when no parameter is declared.
  text += '(';
  if (type->appendParameterText(text, self ? 1 : 0))
    text += ')';
  else
    text.pop_back();
  if (isFunction) {
    text += ": ";
    text += reader().typeName(type->resultType);
  }
  text += ';';
  const std::string_view convention = callConvenienceText(type->callConvention);
  if (!convention.empty()) {
    text += ' ';
    text += convention;
    text += ';';
  }
  // Self has the interface's type.
  if (self)
    if (const BaseParser *owner = reader().typeAt(type->params.front()->typeIndex);
        owner != nullptr && owner->asStructured() != nullptr)
      if (nameRepeats(*owner->asStructured(), name))
        text += " overload;";
  return text;
}

void MethodMemberParser::writeDeclaration(MemberLines &lines) const {
  if (inInterface) {
    // In a dispinterface the routine value is the dispatch number (1, 2 ... in event
    // interfaces, $60020000 up in the _TLB units' dual ones).
    const std::string heading = interfaceHeading();
    if (!heading.empty())
      lines.addLine(inDispInterface ? fmt::format(FMT_COMPILE("{} dispid {};"), heading,
                                                  static_cast<std::int32_t>(routine))
                                    : heading);
  } else if (const FunctionDefineParser *body = implementation()) {
    // A method with type parameters of its own declares them with their constraints.
    const GenericParametersParser *own = body->typeParameters();
    std::string shownName = PascalName::identifier(name);
    if (own != nullptr)
      shownName += GenericDeclarationName::parameterList(*own, true);
    std::string heading = body->headingText(keyword(body->isFunction()), shownName, false);
    appendDirectives(heading, *body);
    lines.addLine(heading);
  }
}

void MethodMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  slot = reader.readPackedInt();
  routine = reader.readPackedUInt();
  methodFlags = reader.readPackedUInt();
  if (inInterface || routine == 0 || (methodFlags & kExtraByteFlag) == 0)
    return;
  const std::uint32_t count =
      (methodFlags & kExtraBytesMask) == kExtraBytesMask ? lookAheadCount(reader) : 1;
  extraBytes = reader.readBytes(count);
}

bool MethodMemberParser::hasVmtSlot() const {
  const std::uint64_t dispatch = flag1 & kDispatchMask;
  return dispatch == kVirtualDispatch || dispatch == kOverrideDispatch;
}

bool MethodMemberParser::isDynamic() const {
  const std::uint64_t dispatch = flag1 & kDispatchMask;
  return dispatch == kDynamicDispatch || dispatch == kDynamicOverrideDispatch;
}

bool MethodMemberParser::isDynamicTableEntry() const {
  return isDynamic() || (flag1 & kDispatchMask) == kMessageDispatch;
}

void MethodMemberParser::appendDebugFields(std::string &out) const {
  fmt::format_to(std::back_inserter(out),
                 FMT_COMPILE("slot: {}, routine: {} {}, flags: ${:X}, extra: {:02X}"), slot,
                 routine, reader().symbolName(routine), methodFlags, fmt::join(extraBytes, " "));
}

} // namespace unitrev
