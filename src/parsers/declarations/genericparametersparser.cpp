/*
 * Reads a generic parameter list entry by entry until its end byte, sorting the entries into
 * parameters, references to earlier parameters and numbering values. Only the parameters become
 * symbols of the unit. The debug note is built from the three lists afterwards, so it shows them
 * grouped by kind and not in record order.
 */
#include "parsers/declarations/genericparametersparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/debugnote.hpp"
#include "parsers/declarations/numberingparser.hpp"
#include "parsers/types/nestedtypememberparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kParameterTag = 0x2A; // '*'
constexpr std::uint8_t kReferenceTag = 0xA3; // a parameter declared before
constexpr std::uint8_t kListEnd = 0x63;      // 'c'

} // namespace

void GenericParametersParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  for (;;) {
    const std::uint8_t tag = reader.readUInt8();
    if (tag == kListEnd)
      return;
    // A numbering record may stand between parameters, so it is read here as an entry of the list;
    // only its value is kept.
    if (tag == kNumberingTag) {
      numbering.push_back(NumberingParser::read(reader)->value);
      continue;
    }
    if (tag == kReferenceTag) {
      references.push_back(reader.readPackedUInt());
      continue;
    }
    if (tag != kParameterTag)
      throw DcuException(fmt::format("Unknown command in a generic parameter list: ${:02X}@${:X}",
                                     tag, reader.position() - 1));
    auto *parameter = reader.create<NestedTypeMemberParser>();
    parameters.push_back(parameter);
    // Added before it parses, so the parameter's number comes ahead of any symbol its own record
    // might add.
    reader.addSymbol(parameter);
    parameter->parse(reader);
    reader.addGenericParameter(parameter, this);
  }
}

std::string GenericParametersParser::debugNote() const {
  std::string note = "generic parameters <";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const NestedTypeMemberParser &parameter = *parameters[i];
    fmt::format_to(std::back_inserter(note),
                   "{}{} {{ flag1: ${:X}, flag2: ${:X}, flag3: ${:X}, "
                   "type index: {} }}",
                   i == 0 ? "" : ", ", parameter.name, parameter.flag1, parameter.flag2,
                   parameter.flag3, parameter.typeIndex);
  }
  // The note ends with '<' only while nothing has been written, which tells whether a comma is
  // due: references 12 and 15 without parameters give "<symbol 12, symbol 15>".
  for (const std::uint64_t symbol : references)
    fmt::format_to(std::back_inserter(note), "{}symbol {}", note.ends_with('<') ? "" : ", ",
                   symbol);
  for (const std::int64_t value : numbering)
    fmt::format_to(std::back_inserter(note), "{}numbering {}", note.ends_with('<') ? "" : ", ",
                   value);
  return note + ">";
}

DcuStringArray GenericParametersParser::text() const {
  return debugNoteText(reader(), debugNote());
}

} // namespace unitrev
