// The variant part of a record type as the layout nodes (0xA1) after the record give it: the
// tag field, when the part has one, and for each case its labels, its own fields and the
// variant part nested in it. The members of the variant part follow each other in the order
// of the nodes: a part's tag field, then per case its own fields and the nested part.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "parsers/declarations/layoutnodeparser.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev {

class DcuParser;
class FieldMemberParser;
class MemberParser;

class VariantPart {
public:
  struct Case {
    std::vector<std::int64_t> labels;
    std::vector<const FieldMemberParser *> fields;
    std::unique_ptr<VariantPart> nested;
  };
  // The name of a field's type, as the record writes it.
  using TypeNames = std::function<std::string(std::uint64_t typeIndex)>;

  // The variant part of a record with these members (in declaration order) and the nodes of
  // its cases (each parser's nodes in record order), or nullopt when the nodes do not fit
  // the members: a case or tag at another member than its node names, a member of the
  // variant part that is no field, members left after it, or nesting that skips a level.
  // (The cases need not start at one offset: each is aligned for its first field.)
  static std::optional<VariantPart> fromNodes(std::span<const LayoutNodeParser *const> parsers,
                                              std::span<const MemberParser *const> members);

  // "case Tag: TTag of" or, without a tag field, "case Integer of" (the unit keeps no
  // selector type then), at the level given, and each case one level in:
  // "1, 2: (A: Integer; B: Byte);", a case holding a nested part over several lines.
  DcuStringArray lines(const DcuParser &unit, const TypeNames &typeNames, int level) const;
  // The same on one line, for records written inside a declaration: "case Integer of 0: (A:
  // Byte); 1: (B: Word);".
  std::string inlineText(const DcuParser &unit, const TypeNames &typeNames) const;

  // Where the part starts in the record's members: the tag field, else the first field of
  // the cases (the top-level part only).
  std::size_t firstMember = 0;
  // The number of the member after the tag field as the nodes give it; 0 without a tag.
  std::uint64_t tagField = 0;
  const FieldMemberParser *tag = nullptr;
  std::vector<Case> cases;

private:
  // The heading and the cases, without a semicolon after the last (a nested part ends
  // inside the parentheses of its case).
  std::string inlineCases(const DcuParser &unit, const TypeNames &typeNames) const;
  std::string heading(const TypeNames &typeNames) const;
  std::string labelsText(const DcuParser &unit, const Case &variant) const;
  std::string fieldsText(const Case &variant, const TypeNames &typeNames) const;
  void appendCase(DcuStringArray &lines, const DcuParser &unit, const TypeNames &typeNames,
                  const Case &variant, int level, std::string_view terminator) const;
};

} // namespace unitrev
