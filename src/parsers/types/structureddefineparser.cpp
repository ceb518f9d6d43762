#include "parsers/types/structureddefineparser.hpp"

#include <algorithm>
#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/declarations/additionalinfoparser.hpp"
#include "parsers/declarations/numberingparser.hpp"
#include "parsers/types/classconstmemberparser.hpp"
#include "parsers/types/classthreadvarmemberparser.hpp"
#include "parsers/types/classvarmemberparser.hpp"
#include "parsers/types/constructormemberparser.hpp"
#include "parsers/types/destructormemberparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/memberlines.hpp"
#include "parsers/types/methodmemberparser.hpp"
#include "parsers/types/nestedtypememberparser.hpp"
#include "parsers/types/propertymemberparser.hpp"
#include "reader/subtagtable.hpp"
#include "text/pascalname.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kListEnd = 0x63; // 'c'
// pu symbol number: a member declared before, in another type, that this type shares.
constexpr std::uint8_t kMemberReference = 0xA3;

template <class T> MemberParser *makeMember(DcuParser &reader) { return reader.create<T>(); }

struct MemberKind {
  std::uint8_t subTag;
  MemberParser *(*create)(DcuParser &reader);
};

constexpr MemberKind kMemberKinds[] = {
    {0x2C, makeMember<FieldMemberParser>},          {0x2E, makeMember<MethodMemberParser>},
    {0x2F, makeMember<ConstructorMemberParser>},    {0x30, makeMember<DestructorMemberParser>},
    {0x31, makeMember<PropertyMemberParser>},       {0x25, makeMember<ClassConstMemberParser>},
    {0x2D, makeMember<ClassVarMemberParser>},       {0x2A, makeMember<NestedTypeMemberParser>},
    {0x32, makeMember<ClassThreadVarMemberParser>},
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
    } else if (tag == kMemberReference) {
      readMemberReference(reader, at);
    } else {
      throw DcuException(fmt::format(FMT_COMPILE("Unknown command: ${:02X}@${:X}"), tag, at));
    }
  }
  trailers = readTrailers(reader);
}

bool StructuredDefineParser::hasMethodsNamed(std::string_view name) const {
  if (!methodNamesSorted_) {
    std::vector<std::string_view> names;
    for (const MemberParser *member : members)
      if (member->asMethodMember() != nullptr)
        names.push_back(member->name);
    std::sort(names.begin(), names.end(), PascalName::identifierLess);
    for (std::size_t i = 1; i < names.size(); ++i)
      if (PascalName::sameIdentifier(names[i - 1], names[i]) &&
          (repeatedMethodNames_.empty() ||
           !PascalName::sameIdentifier(repeatedMethodNames_.back(), names[i])))
        repeatedMethodNames_.push_back(names[i]);
    methodNamesSorted_ = true;
  }
  return std::binary_search(repeatedMethodNames_.begin(), repeatedMethodNames_.end(), name,
                            PascalName::identifierLess);
}

void StructuredDefineParser::readMemberReference(DcuParser &reader, std::uint32_t at) {
  const std::uint64_t number = reader.readPackedUInt();
  auto *member = dynamic_cast<MemberParser *>(reader.symbols.find(number));
  if (member == nullptr)
    throw DcuException(fmt::format(
        "The member reference at ${:X} names symbol {}, which is no member.", at, number));
  // It takes no symbol number: the member keeps its own.
  sharedMembers.push_back(members.size());
  members.push_back(member);
}

void StructuredDefineParser::writeDeclaration(DcuStringArray &lines, std::string_view name,
                                              int indent) const {
  lines.addLine(fmt::format(FMT_COMPILE("{} = {}"), name, openingText()), indent);
  writeHeadLines(lines, indent + 1);
  // Visibility starts unset in classes, so their first section always has its keyword (the
  // default section of a class is published with RTTI and public without).
  std::string_view section = defaultSection();
  // Whether the section has written a member yet, whether the last one was a field, and
  // whether the fields stand in a `var` list.
  bool sectionStarted = false;
  bool afterField = false;
  bool inVarList = false;
  for (std::size_t index = 0; index < members.size(); ++index) {
    const MemberParser *member = members[index];
    // Members the compiler made (unnamed fields, $ClassInitFlag) are no part of the source;
    // the debug lines list them.
    if (leavesOut(index) || !member->hasVisibleName())
      continue;
    std::string_view keyword;
    if (showsVisibility()) {
      keyword = member->visibilityKeyword();
      // Under any keyword it would state a visibility that the unit does not give.
      if (keyword.empty())
        continue;
    }
    // The keyword and the `var` are written with the member's first line, and the state
    // moves on only when the member writes one.
    const bool opensSection = showsVisibility() && keyword != section;
    const bool started = sectionStarted && !opensSection;
    const bool isField = member->asField() != nullptr;
    // Fields after a method, property, constant, nested type or class variable of the same
    // section need a `var` list of their own.
    const bool opensVarList = isField && started && !afterField;
    const bool varList = isField && (opensVarList || (inVarList && !opensSection));
    MemberLines declaration(lines, indent + (varList ? 2 : 1));
    if (opensSection)
      declaration.holdHeading(keyword, indent);
    if (opensVarList)
      declaration.holdHeading("var", indent + 1);
    member->writeDeclaration(declaration);
    if (declaration.empty())
      continue;
    if (opensSection)
      section = keyword;
    inVarList = varList;
    sectionStarted = true;
    afterField = isField;
  }
  writeClosingLines(lines, section, indent);
  lines.addLine("end;", indent);
}

void StructuredDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(
      fmt::format(FMT_COMPILE("{}: {}, {}"), kindName(), headerDebugFields(), headerFields()));
  std::string line;
  for (const InterfaceEntry &entry : interfaces) {
    line.clear();
    fmt::format_to(std::back_inserter(line),
                   FMT_COMPILE("//   implements {} (type index {}), value2: ${:X}, value3: {}, "
                               "table offset: ${:X}, value6: ${:X}"),
                   reader().typeName(entry.interfaceType), entry.interfaceType, entry.value2,
                   entry.value3, entry.tableOffset, entry.value6);
    for (const MethodResolution &clause : entry.resolutions)
      fmt::format_to(std::back_inserter(line), FMT_COMPILE(", resolution: {} {} {} {}"),
                     clause.value1, clause.value2, clause.value3, clause.name);
    lines.addLine(line);
  }
  for (std::size_t index = 0; index < members.size(); ++index) {
    line.assign(isShared(index) ? "//   shared " : "//   ");
    members[index]->appendDebugLine(line);
    lines.addLine(line);
  }
  if (!trailers.empty())
    lines.addLine(fmt::format(FMT_COMPILE("//   {}"), trailers.debugText()));
}

} // namespace unitrev
