#include "parsers/types/classbodydefineparser.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <string>
#include <vector>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/types/classdefineparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint64_t kExtraValueFrom = 0x4000;
// The parent pointer's place in a VMT.
constexpr std::uint64_t kParentOffset = 40;
constexpr std::uint8_t kStartFixup = 0;
constexpr std::string_view kRootClass = "TObject";
constexpr std::string_view kQualifiedRootClass = "System.TObject";

} // namespace

void ClassBodyDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  // This body is already the last type; the one before it is the class it completes (in a
  // few units the class comes after its body and links itself).
  if (reader.types.size() >= 2)
    if (auto *head = dynamic_cast<ClassDefineParser *>(reader.types[reader.types.size() - 2]))
      if (head->dataSize == 0 && head->value1 == reader.types.size())
        head->body = this;
  value1 = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
  value3 = reader.readPackedUInt();
  if (value3 >= kExtraValueFrom) {
    hasExtraValue = true;
    extraValue = reader.readPackedUInt();
  }
  for (std::uint64_t *value :
       {&instanceSize, &vmtSymbol, &value7, &value8, &value9, &value10, &endValue})
    *value = reader.readPackedUInt();
  readInterfaces(reader);
  readMembers(reader, false);
}

std::string ClassBodyDefineParser::parentName() const {
  const FixupsParser *fixups = reader().fixups;
  if (fixups == nullptr || vmtSymbol == 0)
    return {};
  for (const FixupItem &item : fixups->items) {
    if (item.flag != kStartFixup || item.symbolIndex != vmtSymbol)
      continue;
    const FixupItem *parent = fixups->find(item.codeOffset + kParentOffset);
    if (parent == nullptr)
      return {};
    // The parent's VMT symbol is ".TParent", or "Unit..TParent" for a class of another unit.
    std::string name(reader().symbolName(parent->symbolIndex));
    if (const std::size_t dots = name.find(".."); dots != std::string::npos)
      name.erase(dots, 1);
    else if (!name.empty() && name.front() == '.')
      name.erase(0, 1);
    return name == kRootClass || name == kQualifiedRootClass ? std::string() : name;
  }
  return {};
}

const FieldMemberParser *ClassBodyDefineParser::fieldAt(std::int64_t offset) const {
  if (!fieldsIndexed_) {
    for (const MemberParser *member : members)
      if (const auto *field = dynamic_cast<const FieldMemberParser *>(member))
        if (!field->name.empty())
          fieldsByOffset_.emplace(field->offset, field); // the first of a variant's fields
    fieldsIndexed_ = true;
  }
  const auto found = fieldsByOffset_.find(offset);
  return found == fieldsByOffset_.end() ? nullptr : found->second;
}

std::string ClassBodyDefineParser::definitionText() const {
  const std::string parent = parentName();
  return parent.empty() ? std::string("class") : fmt::format("class({})", parent);
}

std::string ClassBodyDefineParser::openingText() const {
  std::vector<std::string> ancestors;
  const std::string parent = parentName();
  if (!parent.empty() || !interfaces.empty())
    ancestors.push_back(parent.empty() ? std::string(kRootClass) : parent);
  for (const InterfaceEntry &entry : interfaces)
    ancestors.push_back(nestedTypeName(entry.interfaceType));
  return ancestors.empty() ? std::string("class")
                           : fmt::format("class({})", fmt::join(ancestors, ", "));
}

std::string ClassBodyDefineParser::headerFields() const {
  return fmt::format("values: {} {} ${:X}{}, instance size: {}, VMT symbol: {} {}, values: {} "
                     "{} {} {}, end value: {}, interfaces: {}",
                     value1, value2, value3,
                     hasExtraValue ? fmt::format(" (extra {})", extraValue) : std::string(),
                     instanceSize, vmtSymbol, reader().symbolName(vmtSymbol), value7, value8,
                     value9, value10, endValue, interfaces.size());
}

} // namespace unitrev
