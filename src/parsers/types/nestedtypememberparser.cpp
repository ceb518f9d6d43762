#include "parsers/types/nestedtypememberparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void NestedTypeMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  typeIndex = reader.readPackedUInt();
}

std::string NestedTypeMemberParser::debugFields() const {
  return fmt::format("type: {}, type index: {}", reader().typeName(typeIndex), typeIndex);
}

} // namespace unitrev
