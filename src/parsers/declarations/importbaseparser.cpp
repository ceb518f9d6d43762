#include "parsers/declarations/importbaseparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/optionalbyte.hpp"
#include "parsers/declarations/useparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kExtensionTag = 0x9F;

// The two units whose names are used without their unit; their compiler helpers (names
// starting with '@') still carry it.
bool isQualified(std::string_view unit, std::string_view name) {
  return name.starts_with('@') || (unit != "System" && unit != "SysInit");
}

} // namespace

void ImportBaseParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  ownName = name;
  if (isQualified(owner->name, name)) {
    qualifiedName_ = fmt::format("{}.{}", owner->name, name);
    name = qualifiedName_;
  }
  readBeforeStamp(reader);
  stamp = reader.readUInt32();
  if (takeOptionalByte(reader, kExtensionTag)) {
    extraTag = kExtensionTag;
    extraValue = reader.readUInt32();
  }
}

void ImportNamedTypeParser::readBeforeStamp(DcuParser &reader) {
  value = reader.readPackedUInt();
}

} // namespace unitrev
