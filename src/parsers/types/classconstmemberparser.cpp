#include "parsers/types/classconstmemberparser.hpp"

#include <fmt/format.h>
#include <limits>

#include "parsers/declarations/valuedecoder.hpp"

namespace unitrev {

void ClassConstMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
  const std::uint64_t count = reader.readPackedUInt();
  if (count == 0) {
    value = reader.readPackedInt();
    return;
  }
  if (count > std::numeric_limits<std::uint32_t>::max())
    throw DcuException(fmt::format("Class constant '{}' before ${:X} has {} value bytes.", name,
                                   reader.position(), count));
  bytes = reader.readBytes(static_cast<std::uint32_t>(count));
}

DcuStringArray ClassConstMemberParser::declaration() const {
  DcuStringArray lines;
  if (!bytes.empty())
    return lines;
  const ValueDecoder decoder(reader());
  const std::string text = decoder.decodePacked(typeIndex, value);
  lines.addLine(decoder.standsAlone(typeIndex)
                    ? fmt::format("const {} = {};", name, text)
                    : fmt::format("const {} = {}({});", name, reader().typeName(typeIndex), text));
  return lines;
}

std::string ClassConstMemberParser::debugFields() const {
  return fmt::format("type: {}, type index: {}, value2: ${:X}, value: {}, bytes: {:02X}",
                     reader().typeName(typeIndex), typeIndex, value2, value, fmt::join(bytes, " "));
}

} // namespace unitrev
