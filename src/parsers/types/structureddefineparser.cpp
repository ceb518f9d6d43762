#include "parsers/types/structureddefineparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/additionalinfoparser.hpp"
#include "parsers/declarations/numberingparser.hpp"
#include "parsers/types/classconstmemberparser.hpp"
#include "parsers/types/classvarmemberparser.hpp"
#include "parsers/types/constructormemberparser.hpp"
#include "parsers/types/destructormemberparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/methodmemberparser.hpp"
#include "parsers/types/nestedtypememberparser.hpp"
#include "parsers/types/propertymemberparser.hpp"
#include "reader/subtagtable.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kListEnd = 0x63; // 'c'

template <class T> MemberParser *makeMember(DcuParser &reader) { return reader.create<T>(); }

struct MemberKind {
  std::uint8_t subTag;
  MemberParser *(*create)(DcuParser &reader);
};

constexpr MemberKind kMemberKinds[] = {
    {0x2C, makeMember<FieldMemberParser>},       {0x2E, makeMember<MethodMemberParser>},
    {0x2F, makeMember<ConstructorMemberParser>}, {0x30, makeMember<DestructorMemberParser>},
    {0x31, makeMember<PropertyMemberParser>},    {0x25, makeMember<ClassConstMemberParser>},
    {0x2D, makeMember<ClassVarMemberParser>},    {0x2A, makeMember<NestedTypeMemberParser>},
};

} // namespace

void StructuredDefineParser::readInterfaces(DcuParser &reader) {
  reader.readCounted([&] {
    InterfaceEntry &entry = interfaces.emplace_back();
    entry.interfaceType = reader.readPackedUInt();
    entry.value2 = reader.readPackedUInt();
    entry.value3 = reader.readPackedInt();
    reader.readCounted([&] {
      MethodResolution &clause = entry.resolutions.emplace_back();
      clause.value1 = reader.readPackedUInt();
      clause.value2 = reader.readPackedUInt();
      clause.value3 = reader.readUInt8();
      clause.name = reader.readShortString();
    });
    entry.tableOffset = reader.readPackedUInt();
    entry.value6 = reader.readPackedUInt();
  });
}

void StructuredDefineParser::readMembers(DcuParser &reader, bool inInterface,
                                         bool inDispInterface) {
  for (;;) {
    const std::uint32_t at = reader.position();
    const std::uint8_t tag = reader.readUInt8();
    if (tag == kListEnd)
      break;
    if (const MemberKind *kind = findSubTag(kMemberKinds, tag)) {
      MemberParser *member = kind->create(reader);
      member->inInterface = inInterface;
      member->inDispInterface = inDispInterface;
      // Numbered when its record starts, before anything it holds.
      reader.addSymbol(member);
      member->parse(reader);
      members.push_back(member);
    } else if (tag == kAdditionalInfoTag) {
      AdditionalInfoParser *info = AdditionalInfoParser::read(reader);
      if (!members.empty() && members.back()->info == nullptr)
        members.back()->info = info;
    } else if (tag == kNumberingTag) {
      NumberingParser::read(reader);
    } else {
      throw DcuException(fmt::format("Unknown command: ${:02X}@${:X}", tag, at));
    }
  }
  trailers = readTrailers(reader);
}

std::string StructuredDefineParser::declarationLine(std::string_view name) const {
  return fmt::format("{} = {} end; // {} with {} members", name, definitionText(), kindName(),
                     members.size());
}

DcuStringArray StructuredDefineParser::debugLines() const {
  DcuStringArray lines;
  lines.addLineComment(fmt::format("{}: {}, {}", kindName(), headerDebugFields(), headerFields()));
  for (const InterfaceEntry &entry : interfaces) {
    std::string clauses;
    for (const MethodResolution &clause : entry.resolutions)
      fmt::format_to(std::back_inserter(clauses), ", resolution: {} {} {} {}", clause.value1,
                     clause.value2, clause.value3, clause.name);
    lines.addLine(fmt::format(
        "//   implements {} (type index {}), value2: ${:X}, value3: {}, table offset: ${:X}, "
        "value6: ${:X}{}",
        reader().typeName(entry.interfaceType), entry.interfaceType, entry.value2, entry.value3,
        entry.tableOffset, entry.value6, clauses));
  }
  for (const MemberParser *member : members)
    lines.addLine(fmt::format("//   {}", member->debugLine()));
  if (!trailers.empty())
    lines.addLine(fmt::format("//   {}", trailers.debugText()));
  return lines;
}

} // namespace unitrev
