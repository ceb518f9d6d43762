#include "parsers/types/classvarmemberparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void ClassVarMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
}

DcuStringArray ClassVarMemberParser::declaration() const {
  DcuStringArray lines;
  lines.addLine(fmt::format("{} {}: {};", kindName(), name, reader().typeName(typeIndex)));
  return lines;
}

std::string ClassVarMemberParser::debugFields() const {
  return fmt::format("type: {}, type index: {}, value2: ${:X}", reader().typeName(typeIndex),
                     typeIndex, value2);
}

} // namespace unitrev
