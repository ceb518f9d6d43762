#include "parsers/types/nestedtypememberparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/types/genericdeclarationname.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// The text of a type that does not resolve or whose kind is not known.
constexpr std::string_view kUnknownType = "Unknown";

} // namespace

void NestedTypeMemberParser::parse(DcuParser &reader) {
  MemberParser::parse(reader);
  typeIndex = reader.readPackedUInt();
}

DcuStringArray NestedTypeMemberParser::declaration() const {
  DcuStringArray lines;
  const auto *definition = definitionOf(reader().typeAt(typeIndex));
  if (definition == nullptr || reader().typeName(typeIndex) == kUnknownType)
    return lines;
  lines.addLine("type");
  definition->writeNestedDeclaration(
      lines, GenericDeclarationName::pascalName(name, definition->genericParameters(), true), 1);
  return lines;
}

void NestedTypeMemberParser::appendDebugFields(std::string &out) const {
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("type: {}, type index: {}"),
                 reader().typeName(typeIndex), typeIndex);
}

} // namespace unitrev
