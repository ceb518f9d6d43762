#include "parsers/types/typeparameterdefineparser.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "parsers/types/nestedtypememberparser.hpp"

namespace unitrev {
namespace {

// The flag of the `class` constraint (TObjectList<T: class> in Generics.Collections). The
// bits of `record` and `constructor` have not been seen in a unit; other flags are not
// written (the type table of the debug text shows the record).
constexpr std::uint64_t kClassConstraint = 0x04;

} // namespace

void TypeParameterDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  reader.readCounted([&] { constraintTypes.push_back(reader.readPackedUInt()); });
  flags = reader.readPackedUInt();
}

std::string TypeParameterDefineParser::definitionText() const {
  const auto *parameter =
      dynamic_cast<const NestedTypeMemberParser *>(reader().symbols.find(extra));
  return parameter != nullptr ? std::string(parameter->name) : std::string("Unknown");
}

std::string TypeParameterDefineParser::constraintText() const {
  std::vector<std::string> parts;
  if ((flags & kClassConstraint) != 0)
    parts.emplace_back("class");
  for (const std::uint64_t type : constraintTypes)
    parts.push_back(nestedTypeName(type));
  return fmt::format("{}", fmt::join(parts, ", "));
}

void TypeParameterDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(fmt::format("type parameter {}: {}, constraint types: [{}], flags: ${:X}",
                                   definitionText(), headerDebugFields(),
                                   fmt::join(constraintTypes, " "), flags));
}

} // namespace unitrev
