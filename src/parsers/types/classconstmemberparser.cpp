/*
 * Reads a class constant member and writes it as a const declaration. The byte count read in parse
 * decides the form: zero puts the value in value, anything else fills bytes, and constantValueText
 * later receives both.
 */
#include "parsers/types/classconstmemberparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>
#include <limits>

#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/types/memberlines.hpp"
#include "text/pascalname.hpp"

namespace unitrev {

void ClassConstMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
  const std::uint64_t count = reader.readPackedUInt();
  // With no bytes, one signed packed number follows and must be consumed here, or the next member
  // would be read from the wrong position.
  if (count == 0) {
    value = reader.readPackedInt();
    return;
  }
  // The cast below would cut a larger count: 0x100000005 would read just 5 bytes and leave the
  // reader inside the value.
  if (count > std::numeric_limits<std::uint32_t>::max())
    throw DcuException(
        fmt::format(FMT_COMPILE("Class constant '{}' before ${:X} has {} value bytes."), name,
                    reader.position(), count));
  bytes = reader.readBytes(static_cast<std::uint32_t>(count));
}

void ClassConstMemberParser::writeDeclaration(MemberLines &lines) const {
  // Stored as a constant record stores its value: packed, or as bytes (strings with their
  // header: const pp = '1.5').
  lines.addLine(fmt::format(FMT_COMPILE("const {} = {};"), PascalName::identifier(name),
                            constantValueText(reader(), typeIndex, bytes, value)));
}

void ClassConstMemberParser::appendDebugFields(std::string &out) const {
  fmt::format_to(std::back_inserter(out),
                 FMT_COMPILE("type: {}, type index: {}, value2: ${:X}, value: {}, bytes: {:02X}"),
                 reader().typeName(typeIndex), typeIndex, value2, value, fmt::join(bytes, " "));
}

} // namespace unitrev
