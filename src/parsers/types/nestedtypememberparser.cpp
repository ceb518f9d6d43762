#include "parsers/types/nestedtypememberparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/types/genericdeclarationname.hpp"
#include "parsers/types/memberlines.hpp"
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

void NestedTypeMemberParser::writeDeclaration(MemberLines &lines) const {
  const auto *definition = definitionOf(reader().typeAt(typeIndex));
  if (definition == nullptr || reader().typeName(typeIndex) == kUnknownType)
    return;
  // A type writes its declaration into a builder; the member's lines take it from there.
  DcuStringArray declaration;
  declaration.addLine("type");
  definition->writeNestedDeclaration(
      declaration, GenericDeclarationName::pascalName(name, definition->genericParameters(), true),
      1);
  lines.addLines(declaration);
}

void NestedTypeMemberParser::appendDebugFields(std::string &out) const {
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("type: {}, type index: {}"),
                 reader().typeName(typeIndex), typeIndex);
}

} // namespace unitrev
