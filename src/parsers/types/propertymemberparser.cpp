#include "parsers/types/propertymemberparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>
#include <string>

#include "parsers/types/memberlines.hpp"
#include "parsers/types/proceduredefineparser.hpp"
#include "parsers/types/propertydefaulttext.hpp"
#include "reader/dcuparser.hpp"
#include "text/pascalcomment.hpp"

namespace unitrev {
namespace {

constexpr std::uint64_t kDefaultArrayFlag = 0x20;

// The accessor's own name, the last part of the symbol's ("TShape.SetBrush" gives SetBrush);
// empty when the symbol is not known.
std::string_view accessorName(const DcuParser &unit, std::uint64_t symbol) {
  const BaseParser *found = unit.symbols.find(symbol);
  const NameParser *record = found != nullptr ? found->asName() : nullptr;
  if (record == nullptr)
    return {};
  const std::string_view full = record->name;
  const std::size_t dot = full.rfind('.');
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

// value2 of a dispinterface property: the _TLB units show 2 where the dual interface has a
// getter only, 6 where it has a getter and a setter.
constexpr std::uint64_t kDispatchReadOnly = 2;
constexpr std::uint64_t kDispatchReadWrite = 6;

// "property Name: TType readonly dispid N;"; empty for an access value or a type (array
// properties) that the units do not show.
void writeDispatchDeclaration(MemberLines &lines, const PropertyMemberParser &property) {
  const DcuParser &unit = property.reader();
  if (procedureOf(unit.typeAt(property.typeIndex)) != nullptr ||
      (property.value2 != kDispatchReadOnly && property.value2 != kDispatchReadWrite))
    return;
  lines.addLine(fmt::format(FMT_COMPILE("property {}: {}{} dispid {};"), property.name,
                            unit.typeName(property.typeIndex),
                            property.value2 == kDispatchReadOnly ? " readonly" : "",
                            static_cast<std::int32_t>(property.dispId)));
}

} // namespace

void PropertyMemberParser::writeDeclaration(MemberLines &lines) const {
  if (inDispInterface) {
    writeDispatchDeclaration(lines, *this);
    return;
  }
  const DcuParser &unit = reader();
  std::string text =
      fmt::format(FMT_COMPILE("{}property {}"), isClassMember() ? "class " : "", name);
  // An array property's type is the anonymous procedural type of its reader; a declared one
  // (an event type such as TNotifyEvent) is the property's own type.
  const auto *procedure = procedureOf(unit.typeAt(typeIndex));
  const ProcedureDefineParser *array =
      procedure != nullptr && procedure->declaredName().empty() ? procedure : nullptr;
  if (array != nullptr) {
    text += '[';
    array->appendParameterText(text);
    text += "]: ";
    text += unit.typeName(array->resultType);
  }
  else if (typeIndex != 0)
    fmt::format_to(std::back_inserter(text), FMT_COMPILE(": {}"), unit.typeName(typeIndex));
  if (index != kNoPropertyValue)
    fmt::format_to(std::back_inserter(text), FMT_COMPILE(" index {}"),
                   static_cast<std::int32_t>(index));
  struct Accessor {
    std::string_view keyword;
    std::uint64_t symbol;
  };
  for (const Accessor &accessor :
       {Accessor{"read", readSymbol}, Accessor{"write", writeSymbol}, Accessor{"stored", stored}}) {
    if (accessor.symbol == 0)
      continue;
    const std::string_view accessorText = accessorName(unit, accessor.symbol);
    if (accessorText.empty())
      return;
    fmt::format_to(std::back_inserter(text), FMT_COMPILE(" {} {}"), accessor.keyword, accessorText);
  }
  // A redeclared property shows its parent's default too, whether it repeats it or not.
  if (defaultValue != kNoPropertyValue && typeIndex != 0 && array == nullptr) {
    const std::string value =
        PropertyDefaultText::of(unit, typeIndex, static_cast<std::uint32_t>(defaultValue));
    if (!value.empty())
      fmt::format_to(std::back_inserter(text), FMT_COMPILE(" default {}"), value);
    else if (unit.settings().debug) {
      text += ' ';
      text += PascalComment::around(fmt::format(FMT_COMPILE("default ${:08X}"), defaultValue));
    }
  }
  text += ';';
  if (array != nullptr && (flag1 & kDefaultArrayFlag) != 0)
    text += " default;";
  lines.addLine(text);
}

void PropertyMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  if (inDispInterface) {
    typeIndex = reader.readPackedUInt();
    value2 = reader.readPackedUInt();
    dispId = reader.readPackedUInt();
    return;
  }
  // index and default are signed 32-bit values (crDrag -12, clBtnFace $FF00000F), written in
  // the packed signed form; kept as their 32 bits, which makes "none" 0x80000000 either way.
  const auto readSigned32 = [&reader] {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(reader.readPackedInt()));
  };
  typeIndex = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
  index = readSigned32();
  for (std::uint64_t *value : {&readSymbol, &writeSymbol, &stored, &value7, &value8})
    *value = reader.readPackedUInt();
  defaultValue = readSigned32();
  // An accessor declared after the property (a getter of a later class) is named by the
  // number that the sequence keeps for it.
  reader.reserveSymbol(readSymbol, this);
  reader.reserveSymbol(writeSymbol, this);
}

void PropertyMemberParser::appendDebugFields(std::string &out) const {
  const DcuParser &unit = reader();
  if (inDispInterface) {
    fmt::format_to(std::back_inserter(out),
                   FMT_COMPILE("type: {}, type index: {}, value2: ${:X}, dispid: ${:X}"),
                   unit.typeName(typeIndex), typeIndex, value2, dispId);
    return;
  }
  fmt::format_to(
      std::back_inserter(out),
      FMT_COMPILE("type: {}, type index: {}, value2: ${:X}, index: ${:X}, read: {} {}, "
                  "write: {} {}, stored: ${:X}, value7: ${:X}, value8: ${:X}, default: ${:X}"),
      unit.typeName(typeIndex), typeIndex, value2, index, readSymbol, unit.symbolName(readSymbol),
      writeSymbol, unit.symbolName(writeSymbol), stored, value7, value8, defaultValue);
}

} // namespace unitrev
