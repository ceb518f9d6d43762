#include "parsers/types/propertymemberparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void PropertyMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  if (inDispInterface) {
    typeIndex = reader.readPackedUInt();
    value2 = reader.readPackedUInt();
    dispId = reader.readPackedUInt();
    return;
  }
  for (std::uint64_t *value : {&typeIndex, &value2, &index, &readSymbol, &writeSymbol, &stored,
                               &value7, &value8, &defaultValue})
    *value = reader.readPackedUInt();
}

std::string PropertyMemberParser::debugFields() const {
  const DcuParser &unit = reader();
  if (inDispInterface)
    return fmt::format("type: {}, type index: {}, value2: ${:X}, dispid: ${:X}",
                       unit.typeName(typeIndex), typeIndex, value2, dispId);
  return fmt::format("type: {}, type index: {}, value2: ${:X}, index: ${:X}, read: {} {}, "
                     "write: {} {}, stored: ${:X}, value7: ${:X}, value8: ${:X}, default: ${:X}",
                     unit.typeName(typeIndex), typeIndex, value2, index, readSymbol,
                     unit.symbolName(readSymbol), writeSymbol, unit.symbolName(writeSymbol), stored,
                     value7, value8, defaultValue);
}

} // namespace unitrev
