/*
 * Reads a field's type index and instance offset and declares the field by name and type.
 */
#include "parsers/types/fieldmemberparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/types/memberlines.hpp"
#include "reader/dcuparser.hpp"
#include "text/pascalname.hpp"

namespace unitrev {

void FieldMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  // Signed, unlike the type index before it, and of the same type as the key by which the class
  // body's fieldAt looks fields up.
  offset = reader.readPackedInt();
}

void FieldMemberParser::writeDeclaration(MemberLines &lines) const {
  lines.addLine(fmt::format(FMT_COMPILE("{}: {};"), PascalName::identifier(name),
                            reader().typeName(typeIndex)));
}

void FieldMemberParser::appendDebugFields(std::string &out) const {
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("type: {}, type index: {}, offset: {}"),
                 reader().typeName(typeIndex), typeIndex, offset);
}

} // namespace unitrev
