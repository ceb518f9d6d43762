/*
 * Decodes an interface type record and turns it back into Pascal source. Parsing fills the fields
 * in stream order, and the text methods derive everything from them: the flags tell a plain
 * interface from a dispinterface or a method reference, and the parent index gives the name in
 * parentheses. A method reference is written here on one line; the structured base class lays out
 * the other forms.
 */
#include "parsers/types/interfacedefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/types/memberparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint32_t kGuidSize = 16;
// The root of all interfaces; naming it as a parent adds nothing.
constexpr std::string_view kRootInterface = "IInterface";
constexpr std::string_view kQualifiedRootInterface = "System.IInterface";
// The one method of a method reference type, and the keywords its heading may start with.
constexpr std::string_view kInvoke = "Invoke";
constexpr std::string_view kRoutineKeywords[] = {"procedure", "function"};

} // namespace

void InterfaceDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  parentType = reader.readPackedUInt();
  methodCount = reader.readPackedUInt();
  guid = reader.readBytes(kGuidSize);
  flags = reader.readPackedUInt();
  endValue = reader.readPackedUInt();
  readInterfaces(reader);
  // The flags must already be read here: isDispInterface() tests them, and the answer decides
  // which layout the members are read with.
  readMembers(reader, true, isDispInterface());
}

std::string InterfaceDefineParser::guidText() const {
  // The first three GUID groups are stored low byte first, so the loop runs from the last byte
  // down: 78 56 34 12 grows as 0x12, 0x1234, 0x123456, 0x12345678. The last two groups are printed
  // byte by byte in stored order.
  const auto word = [this](std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
      value = value << 8 | guid[at + i];
    return value;
  };
  return fmt::format(FMT_COMPILE("{{{:08X}-{:04X}-{:04X}-{:02X}-{:02X}}}"), word(0, 4), word(4, 2),
                     word(6, 2), fmt::join(guid.subspan(8, 2), ""),
                     fmt::join(guid.subspan(10, 6), ""));
}

std::string InterfaceDefineParser::openingText() const {
  // Parent index 0 returns before a name is looked up for it.
  if (isDispInterface() || parentType == 0)
    return std::string(kindName());
  const std::string parent = nestedTypeName(parentType);
  if (parent == kRootInterface || parent == kQualifiedRootInterface)
    return std::string(kindName());
  return fmt::format(FMT_COMPILE("{}({})"), kindName(), parent);
}

void InterfaceDefineParser::writeDeclaration(DcuStringArray &lines, std::string_view name,
                                             int indent) const {
  // Any mismatch, such as a second member or a heading of several lines, falls through to the
  // ordinary interface form.
  if (isMethodReference() && members.size() == 1 && members[0]->name == kInvoke) {
    const DcuStringArray invoke = members[0]->declaration();
    if (invoke.lineCount() == 1) {
      // "function Invoke(A: T): R;" without the method's name.
      const std::string_view heading = invoke.line(0);
      for (const std::string_view keyword : kRoutineKeywords) {
        const std::string prefix = fmt::format(FMT_COMPILE("{} {}"), keyword, kInvoke);
        if (heading.substr(0, prefix.size()) == prefix) {
          lines.addLine(fmt::format(FMT_COMPILE("{} = reference to {}{}"), name, keyword,
                                    heading.substr(prefix.size())),
                        indent);
          return;
        }
      }
    }
  }
  StructuredDefineParser::writeDeclaration(lines, name, indent);
}

void InterfaceDefineParser::writeHeadLines(DcuStringArray &lines, int indent) const {
  if (hasGuid())
    lines.addLine(fmt::format(FMT_COMPILE("['{}']"), guidText()), indent);
}

std::string InterfaceDefineParser::definitionText() const {
  if (!hasGuid())
    return openingText();
  return fmt::format(FMT_COMPILE("{} ['{}']"), openingText(), guidText());
}

// The GUID is printed even when its flag is clear, so the raw bytes stay visible.
std::string InterfaceDefineParser::headerFields() const {
  return fmt::format(
      FMT_COMPILE("value1: {}, parent: {} (type index {}), methods: {}, GUID: {}, flags: ${:X}, "
                  "end value: {}, interfaces: {}"),
      value1, reader().typeName(parentType), parentType, methodCount, guidText(), flags, endValue,
      interfaces.size());
}

} // namespace unitrev
