#include "parsers/types/variantpart.hpp"

#include <fmt/format.h>

#include "driver/common.hpp"
#include "parsers/declarations/valuedecoder.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/memberparser.hpp"

namespace unitrev {
namespace {

using Node = LayoutNodeParser::Node;

// Real records nest variant parts three levels deep; deeper nodes are taken for nodes that do
// not fit, which also bounds the recursion.
constexpr std::uint32_t kMaxNesting = 32;

// The number by which a layout node names a member: its place in the record's members from
// 1, but 0 for the first member.
std::uint64_t memberNumber(std::size_t index) { return index == 0 ? 0 : index + 1; }

// Hands out the nodes in record order and the members from the start of the variant part
// on; every case and tag must stand at the member its node names.
struct Builder {
  std::vector<const Node *> nodes;
  std::size_t nextNode = 0;
  std::span<const MemberParser *const> members;
  std::size_t nextMember = 0;

  const FieldMemberParser *takeField() {
    if (nextMember == members.size())
      return nullptr;
    return members[nextMember++]->asField();
  }

  // The cases of the part at this depth, up to the first node of a lower depth.
  bool build(VariantPart &part, std::uint32_t depth) {
    if (depth > kMaxNesting)
      return false;
    while (nextNode < nodes.size() && nodes[nextNode]->depth == depth) {
      const Node &node = *nodes[nextNode++];
      if (node.tagField != part.tagField || node.firstField != memberNumber(nextMember) ||
          node.fieldCount > members.size() - nextMember)
        return false;
      VariantPart::Case &variant = part.cases.emplace_back();
      variant.labels = node.labels;
      for (std::uint64_t i = 0; i < node.fieldCount; ++i) {
        const FieldMemberParser *field = takeField();
        if (field == nullptr)
          return false;
        variant.fields.push_back(field);
      }
      if (nextNode == nodes.size() || nodes[nextNode]->depth <= depth)
        continue;
      if (nodes[nextNode]->depth != depth + 1)
        return false;
      variant.nested = std::make_unique<VariantPart>();
      if (!startPart(*variant.nested) || !build(*variant.nested, depth + 1))
        return false;
    }
    return true;
  }

  // The tag field that the part's first node names, if any, before its cases.
  bool startPart(VariantPart &part) {
    part.tagField = nodes[nextNode]->tagField;
    if (part.tagField == 0)
      return true;
    part.tag = takeField();
    return part.tag != nullptr && part.tagField == memberNumber(nextMember);
  }
};

} // namespace

std::optional<VariantPart> VariantPart::fromNodes(std::span<const LayoutNodeParser *const> parsers,
                                                  std::span<const MemberParser *const> members) {
  Builder builder;
  builder.members = members;
  for (const LayoutNodeParser *parser : parsers)
    for (const Node &node : parser->nodes)
      builder.nodes.push_back(&node);
  if (builder.nodes.empty())
    return std::nullopt;
  // The part starts at its tag field, else at the member of its first case.
  const Node &first = *builder.nodes.front();
  const std::uint64_t number = first.tagField != 0 ? first.tagField - 1 : first.firstField;
  const std::size_t start = number == 0 ? 0 : static_cast<std::size_t>(number - 1);
  if (start >= members.size())
    return std::nullopt;
  VariantPart part;
  part.firstMember = builder.nextMember = start;
  if (!builder.startPart(part) || !builder.build(part, 0) ||
      builder.nextNode != builder.nodes.size() || builder.nextMember != members.size())
    return std::nullopt;
  return part;
}

std::string VariantPart::heading(const TypeNames &typeNames) const {
  return tag != nullptr ? fmt::format("case {}: {} of", tag->name, typeNames(tag->typeIndex))
                        : std::string("case Integer of");
}

std::string VariantPart::labelsText(const DcuParser &unit, const Case &variant) const {
  std::string text;
  for (const std::int64_t label : variant.labels) {
    if (!text.empty())
      text += ", ";
    std::string value;
    if (tag != nullptr) {
      // Labels of the integer types, which name no members, stand as numbers.
      try {
        value = ValueDecoder(unit).setMemberText(tag->typeIndex, label);
      } catch (const DcuException &) {
      }
    }
    text += value.empty() ? fmt::format("{}", label) : value;
  }
  return text;
}

std::string VariantPart::fieldsText(const Case &variant, const TypeNames &typeNames) const {
  std::string text;
  for (const FieldMemberParser *field : variant.fields)
    fmt::format_to(std::back_inserter(text), "{}{}: {}", text.empty() ? "" : "; ", field->name,
                   typeNames(field->typeIndex));
  return text;
}

void VariantPart::appendCase(DcuStringArray &lines, const DcuParser &unit,
                             const TypeNames &typeNames, const Case &variant, int level,
                             std::string_view terminator) const {
  const std::string labels = labelsText(unit, variant);
  if (variant.nested == nullptr) {
    lines.addLine(fmt::format("{}: ({}){}", labels, fieldsText(variant, typeNames), terminator),
                  level);
    return;
  }
  lines.addLine(fmt::format("{}: (", labels), level);
  for (const FieldMemberParser *field : variant.fields)
    lines.addLine(fmt::format("{}: {};", field->name, typeNames(field->typeIndex)), level + 1);
  const VariantPart &nested = *variant.nested;
  lines.addLine(nested.heading(typeNames), level + 1);
  // The last case of the nested part closes the case that holds it.
  const std::string last = fmt::format("){}", terminator);
  for (std::size_t i = 0; i < nested.cases.size(); ++i)
    nested.appendCase(lines, unit, typeNames, nested.cases[i], level + 2,
                      i + 1 < nested.cases.size() ? std::string_view(";") : last);
}

DcuStringArray VariantPart::lines(const DcuParser &unit, const TypeNames &typeNames,
                                  int level) const {
  DcuStringArray result;
  result.addLine(heading(typeNames), level);
  for (const Case &variant : cases)
    appendCase(result, unit, typeNames, variant, level + 1, ";");
  return result;
}

std::string VariantPart::inlineText(const DcuParser &unit, const TypeNames &typeNames) const {
  return inlineCases(unit, typeNames) + ';';
}

std::string VariantPart::inlineCases(const DcuParser &unit, const TypeNames &typeNames) const {
  std::string text = heading(typeNames);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case &variant = cases[i];
    std::string inside = fieldsText(variant, typeNames);
    if (variant.nested != nullptr)
      inside += (inside.empty() ? "" : "; ") + variant.nested->inlineCases(unit, typeNames);
    fmt::format_to(std::back_inserter(text), "{} {}: ({})", i == 0 ? "" : ";",
                   labelsText(unit, variant), inside);
  }
  return text;
}

} // namespace unitrev
