#include "parsers/types/classbodydefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <string>
#include <vector>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/types/classdefineparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/genericinstancename.hpp"

namespace unitrev {
namespace {

// The parent pointer's place in a VMT.
constexpr std::uint64_t kParentOffset = 40;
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
  alignment = reader.readUInt8();
  for (std::uint64_t *value : {&parentType, &value4, &instanceSize, &vmtSymbol, &value7, &value8,
                               &value9, &value10, &endValue})
    *value = reader.readPackedUInt();
  readBeforeInterfaces(reader);
  readInterfaces(reader);
  readMembers(reader, false);
}

std::string ClassBodyDefineParser::parentName() const {
  // The VMT of a generic (where it has one) is no instance's: its parent is the instance of
  // the parent for the generic's parameters, which parentType names.
  if (genericParameter != 0 || !hasVmt()) {
    const std::string name = parentType != 0 ? nestedTypeName(parentType) : std::string();
    return name == kRootClass || name == kQualifiedRootClass || name == "Unknown" ? std::string()
                                                                                  : name;
  }
  // hasVmt found the VMT's start mark.
  const FixupsParser *fixups = reader().fixups;
  const std::optional<FixupItem> parent = fixups->find(*fixups->startOf(vmtSymbol) + kParentOffset);
  if (!parent)
    return {};
  // The parent's VMT symbol is ".TParent", or "Unit..TParent" for a class of another unit.
  std::string name(reader().symbolName(parent->symbolIndex));
  if (const std::size_t dots = name.find(".."); dots != std::string::npos)
    name.erase(dots, 1);
  else if (!name.empty() && name.front() == '.')
    name.erase(0, 1);
  // The VMT of an instance is named like the instance: ".{Generics.Defaults}TComparer<..>".
  name =
      GenericInstanceName::pascalName(name, reader().unitName, &reader().genericParameterNames());
  return name == kRootClass || name == kQualifiedRootClass ? std::string() : name;
}

const FieldMemberParser *ClassBodyDefineParser::fieldAt(std::int64_t offset) const {
  if (!fieldsIndexed_) {
    for (const MemberParser *member : members)
      if (const auto *field = member->asField())
        if (!field->name.empty())
          fieldsByOffset_.emplace(field->offset, field); // the first of a variant's fields
    fieldsIndexed_ = true;
  }
  const auto found = fieldsByOffset_.find(offset);
  return found == fieldsByOffset_.end() ? nullptr : found->second;
}

bool ClassBodyDefineParser::hasVmt() const {
  const FixupsParser *fixups = reader().fixups;
  return fixups != nullptr && vmtSymbol != 0 && fixups->startOf(vmtSymbol).has_value();
}

std::string_view ClassBodyDefineParser::classKeyword() const {
  return isPacked() ? "packed class" : "class";
}

std::string ClassBodyDefineParser::definitionText() const {
  const std::string parent = parentName();
  return parent.empty() ? std::string(classKeyword())
                        : fmt::format(FMT_COMPILE("{}({})"), classKeyword(), parent);
}

std::string ClassBodyDefineParser::openingText() const {
  std::vector<std::string> ancestors;
  const std::string parent = parentName();
  if (!parent.empty() || !interfaces.empty())
    ancestors.push_back(parent.empty() ? std::string(kRootClass) : parent);
  for (const InterfaceEntry &entry : interfaces)
    ancestors.push_back(nestedTypeName(entry.interfaceType));
  return ancestors.empty()
             ? std::string(classKeyword())
             : fmt::format(FMT_COMPILE("{}({})"), classKeyword(), fmt::join(ancestors, ", "));
}

std::string ClassBodyDefineParser::headerFields() const {
  return fmt::format(
      FMT_COMPILE("values: {} {}, alignment: ${:02X}, parent type index: {}, value: {}, "
                  "instance size: {}, VMT symbol: {} {}, values: {} {} {} {}, end value: {}, "
                  "interfaces: {}"),
      value1, value2, alignment, parentType, value4, instanceSize, vmtSymbol,
      reader().symbolName(vmtSymbol), value7, value8, value9, value10, endValue, interfaces.size());
}

} // namespace unitrev
