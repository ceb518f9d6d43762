#include "parsers/types/recorddefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/declarations/nameparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "text/pascalname.hpp"

namespace unitrev {
namespace {

// A record written inside a declaration holds each of its fields once, so its text grows
// with the unit. Only types that name one record from several fields, which no source gives
// (a damaged unit), grow it faster: past this the unit is refused rather than the text built.
constexpr std::size_t kMaxInlineText = std::size_t{1} << 20;

} // namespace

void RecordDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  alignment = reader.readUInt8();
  layoutFlags = reader.readUInt8();
  value4 = reader.readPackedUInt();
  endValue = reader.readPackedUInt();
  value6 = reader.readPackedUInt();
  value7 = reader.readPackedUInt();
  readMembers(reader, false);
}

std::string RecordDefineParser::openingText() const {
  return isPacked() ? "packed record" : "record";
}

std::string RecordDefineParser::definitionText() const {
  std::string text = openingText();
  // A declared record is written by its declaration (others use its name). Before the names
  // are known (texts asked for while the unit is read) a record may reach itself through a
  // pointer field; inside itself it is then just its opening.
  if (!isHiddenName(declaredName()) || writingFields_)
    return text;
  writingFields_ = true;
  const struct Reset {
    bool &flag;
    ~Reset() { flag = false; }
  } reset{writingFields_};
  // Fields only: a record written inside another declaration has no other members.
  const VariantPart *part = nodeVariantPart();
  for (std::size_t index = 0; index < members.size(); ++index) {
    if (const auto *field = members[index]->asField();
        field != nullptr && !leavesOut(index))
      fmt::format_to(std::back_inserter(text), FMT_COMPILE(" {}: {};"), field->name,
                     nestedTypeName(field->typeIndex));
    if (text.size() > kMaxInlineText)
      throw DcuException(
          fmt::format(FMT_COMPILE("The record type at ${:X} is too large to be written inside "
                                  "a declaration."),
                      recordPosition()));
  }
  if (part != nullptr)
    return fmt::format(FMT_COMPILE("{} {} end"), text, part->inlineText(reader(), typeNames()));
  const VariantLayout &layout = variantLayout();
  if (layout.certain) {
    text += " case Integer of";
    for (const std::string &caseText : caseTexts(layout))
      text += " " + caseText;
  }
  return text + " end";
}

void RecordDefineParser::addVariantCase(const LayoutNodeParser *node) {
  if (!casesClosed_)
    variantCases_.push_back(node);
}

VariantPart::TypeNames RecordDefineParser::typeNames() const {
  return [this](std::uint64_t typeIndex) { return nestedTypeName(typeIndex); };
}

const VariantPart *RecordDefineParser::nodeVariantPart() const {
  if (variantCases_.empty())
    return nullptr;
  // Until the list is closed more cases may follow: nothing is kept.
  if (!casesClosed_) {
    nodeVariantPart_.reset();
    return nullptr;
  }
  if (!nodeVariantPart_)
    nodeVariantPart_ = findNodeVariantPart();
  return *nodeVariantPart_ ? &**nodeVariantPart_ : nullptr;
}

std::optional<VariantPart> RecordDefineParser::findNodeVariantPart() const {
  std::optional<VariantPart> part = VariantPart::fromNodes(variantCases_, members);
  if (!part)
    return std::nullopt;
  // The fields of the variant part stand under one keyword.
  const std::size_t first = part->firstMember;
  const std::string_view keyword = members[first]->visibilityKeyword();
  for (std::size_t index = first; index < members.size(); ++index)
    if (keyword.empty() || members[index]->visibilityKeyword() != keyword)
      return std::nullopt;
  return part;
}

bool RecordDefineParser::overlaps(const FieldMemberParser &previous,
                                  const FieldMemberParser &field) const {
  if (field.offset <= previous.offset)
    return true;
  // Types of other units give no size here; a field after the start of the one before it
  // overlaps it only inside the size of a type of this unit.
  const auto *type = definitionOf(reader().typeAt(previous.typeIndex));
  return type != nullptr && static_cast<std::uint64_t>(field.offset - previous.offset) < type->size;
}

const RecordDefineParser::VariantLayout &RecordDefineParser::variantLayout() const {
  if (!variantLayout_)
    variantLayout_ = findVariantLayout();
  return *variantLayout_;
}

RecordDefineParser::VariantLayout RecordDefineParser::findVariantLayout() const {
  VariantLayout layout;
  layout.firstOverlap = members.size();
  const FieldMemberParser *previous = nullptr;
  for (std::size_t index = 0; index < members.size() && layout.firstOverlap == members.size();
       ++index)
    if (const auto *field = members[index]->asField()) {
      if (previous != nullptr && overlaps(*previous, *field))
        layout.firstOverlap = index;
      previous = field;
    }
  if (layout.firstOverlap == members.size())
    return layout;
  const std::int64_t variantOffset =
      static_cast<const FieldMemberParser *>(members[layout.firstOverlap])->offset;
  std::size_t start = 0;
  while (start < layout.firstOverlap &&
         !(members[start]->asField() != nullptr &&
           static_cast<const FieldMemberParser *>(members[start])->offset == variantOffset))
    ++start;
  // V inside a field before it: no field starts the first case.
  if (start == layout.firstOverlap)
    return layout;
  const std::string_view keyword = members[start]->visibilityKeyword();
  previous = nullptr;
  for (std::size_t index = start; index < members.size(); ++index) {
    const auto *field = members[index]->asField();
    // A method or property after the variant part, or fields of another visibility.
    if (field == nullptr || keyword.empty() || field->visibilityKeyword() != keyword)
      return layout;
    if (field->offset == variantOffset)
      layout.caseStarts.push_back(index);
    // A nested variant part, or a field below the variant part.
    else if (field->offset < variantOffset || overlaps(*previous, *field))
      return layout;
    previous = field;
  }
  layout.certain = true;
  return layout;
}

std::vector<std::string> RecordDefineParser::caseTexts(const VariantLayout &layout) const {
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < layout.caseStarts.size(); ++at) {
    const std::size_t end =
        at + 1 < layout.caseStarts.size() ? layout.caseStarts[at + 1] : members.size();
    std::string fields;
    for (std::size_t index = layout.caseStarts[at]; index < end; ++index) {
      const auto *field = static_cast<const FieldMemberParser *>(members[index]);
      if (!field->hasVisibleName())
        continue;
      fmt::format_to(std::back_inserter(fields), FMT_COMPILE("{}{}: {}"),
                     fields.empty() ? "" : "; ", PascalName::identifier(field->name),
                     nestedTypeName(field->typeIndex));
    }
    texts.push_back(fmt::format(FMT_COMPILE("{}: ({});"), at, fields));
  }
  return texts;
}

bool RecordDefineParser::leavesOut(std::size_t index) const {
  if (members[index]->asField() == nullptr)
    return false;
  if (const VariantPart *part = nodeVariantPart())
    return index >= part->firstMember;
  const VariantLayout &layout = variantLayout();
  return index >= (layout.certain ? layout.caseStarts.front() : layout.firstOverlap);
}

void RecordDefineParser::writeClosingLines(DcuStringArray &lines, std::string_view section,
                                           int indent) const {
  if (const VariantPart *part = nodeVariantPart()) {
    const std::string_view keyword = members[part->firstMember]->visibilityKeyword();
    if (keyword != section)
      lines.addLine(keyword, indent);
    const DcuStringArray partLines = part->lines(reader(), typeNames(), 1);
    lines.addLines(partLines, indent);
    return;
  }
  const VariantLayout &layout = variantLayout();
  if (!layout.certain)
    return;
  const std::string_view keyword = members[layout.caseStarts.front()]->visibilityKeyword();
  if (keyword != section)
    lines.addLine(keyword, indent);
  // The unit keeps neither the selector type nor the case labels; without a tag field they
  // take no storage, and any ordinal selector with any distinct labels gives this layout.
  lines.addLine("case Integer of", indent + 1);
  for (const std::string &caseText : caseTexts(layout))
    lines.addLine(caseText, indent + 2);
}

void RecordDefineParser::writeDebugLines(DcuStringArray &lines) const {
  StructuredDefineParser::writeDebugLines(lines);
  // The raw offsets that place the cases of a variant part, also where they stay unwritten.
  const FieldMemberParser *previous = nullptr;
  for (const MemberParser *member : members)
    if (const auto *field = member->asField()) {
      if (previous != nullptr && field->offset <= previous->offset)
        lines.addLine(fmt::format(
            FMT_COMPILE("//   variant part: {} at offset {} overlaps the fields before it"),
            field->name, field->offset));
      previous = field;
    }
}

std::string RecordDefineParser::headerFields() const {
  return fmt::format(
      FMT_COMPILE("value1: {}, alignment: {}, layout flags: ${:X}, value4: {}, end value: {}, "
                  "values: {} {}"),
      value1, alignment, layoutFlags, value4, endValue, value6, value7);
}

} // namespace unitrev
