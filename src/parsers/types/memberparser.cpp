#include "parsers/types/memberparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void MemberParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  flag1 = reader.readPackedUInt();
  flag2 = reader.readPackedUInt();
  flag3 = reader.readPackedUInt();
}

std::string MemberParser::debugLine() const {
  return fmt::format("{} {}; flag1: ${:X}, flag2: ${:X}, flag3: ${:X}, {}", kindName(), name, flag1,
                     flag2, flag3, debugFields());
}

DcuStringArray MemberParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug)
    lines.addLineComment(debugLine());
  return lines;
}

} // namespace unitrev
