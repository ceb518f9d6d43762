/*
 * Reads a class variable member and declares it either as a variable or, once constant has been
 * set after the unit is read, through the text of that typed constant.
 */
#include "parsers/types/classvarmemberparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "parsers/types/memberlines.hpp"
#include "reader/dcuparser.hpp"
#include "text/pascalname.hpp"

namespace unitrev {

void ClassVarMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
}

void ClassVarMemberParser::writeDeclaration(MemberLines &lines) const {
  if (constant != nullptr) {
    lines.addLines(constant->memberText(PascalName::identifier(name)));
    return;
  }
  // The keyword comes from the virtual kindName, so a class thread variable is written by this
  // same method as "class threadvar Name: TType;".
  lines.addLine(fmt::format(FMT_COMPILE("{} {}: {};"), kindName(), PascalName::identifier(name),
                            reader().typeName(typeIndex)));
}

void ClassVarMemberParser::appendDebugFields(std::string &out) const {
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("type: {}, type index: {}, value2: ${:X}"),
                 reader().typeName(typeIndex), typeIndex, value2);
}

} // namespace unitrev
