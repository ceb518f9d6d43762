// Record type record (tag 'M', 0x4D): the common type header, pu value1 (0), u8 alignment (the
// record's alignment as a power of two: 0 to 3 for 1 to 8 bytes; the size is a multiple of
// it), u8 layoutFlags (0x83 for a record aligned as the compiler chooses, 0xA0 for a packed
// record, whose alignment is then 0; 0 once, for a record of 4-byte fields at alignment 0),
// pu value4 (16 when a field needs finalizing: a string, dynamic array, interface or variant;
// else 0), pu endValue (4041), pu value6 (0), pu value7 (0), the members up to 0x63 and the
// trailers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "parsers/types/structureddefineparser.hpp"
#include "parsers/types/variantpart.hpp"

namespace unitrev {

class FieldMemberParser;
class LayoutNodeParser;

class RecordDefineParser : public StructuredDefineParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "record"; }
  // "packed record" or "record".
  std::string openingText() const override;
  // A record that no declaration names, written inside the declaration that uses it (a field
  // or variable of an anonymous record type), on one line: "record A: Integer; B: Byte; end",
  // "record A: Byte; case Integer of 0: (B: Word); 1: (C: Byte); end" (with the labels and
  // the tag field where the unit keeps them);
  // for a declared record its opening only.
  std::string definitionText() const override;
  // The raw fields as for every structured type, and a line for each field whose offset goes
  // back (or stays): the start of a case of a variant part.
  void writeDebugLines(DcuStringArray &lines) const override;
  // Members of a record are public unless a keyword says otherwise.
  std::string_view defaultSection() const override { return "public"; }
  bool isPacked() const { return (layoutFlags & kPackedFlag) != 0; }
  // The layout nodes after the record, one per case of its variant part, up to the 0xA2 that
  // closes their list.
  void addVariantCase(const LayoutNodeParser *node);
  void closeVariantCases() { casesClosed_ = true; }

  static constexpr std::uint8_t kPackedFlag = 0x20;

  std::uint64_t value1 = 0;
  std::uint8_t alignment = 0;
  std::uint8_t layoutFlags = 0;
  std::uint64_t value4 = 0;
  std::uint64_t endValue = 0;
  std::uint64_t value6 = 0;
  std::uint64_t value7 = 0;

protected:
  std::string headerFields() const override;
  // The fields of the variant part (or, when its cases are uncertain, those from the first
  // overlapping field on) are not written as ordinary fields.
  bool leavesOut(std::size_t index) const override;
  // The variant part, when its cases are certain: "case Integer of" (or with the unit's tag
  // field "case Kind: TKind of") and the cases, with the unit's labels where it keeps them.
  void writeClosingLines(DcuStringArray &lines, std::string_view section,
                         int indent) const override;

private:
  // The variant part that the layout nodes give; nullptr when the record has no layout
  // nodes, or nodes that do not fit its members: the variant part is then found by the
  // offsets of the fields.
  const VariantPart *nodeVariantPart() const;
  std::optional<VariantPart> findNodeVariantPart() const;
  VariantPart::TypeNames typeNames() const;
  // Where the fields of a variant part stand in members. A variant part has no storage of
  // its own without a tag field, so its fields are known by their offsets alone: it starts at
  // the field at offset V, the offset of the first field that starts before the end of the
  // field before it, and each later field at V starts a new case.
  struct VariantLayout {
    // Index of the first field that overlaps the one before it; members.size() if none.
    std::size_t firstOverlap = 0;
    // Index of the first field of each case, in order.
    std::vector<std::size_t> caseStarts;
    // Whether the cases give the layout for certain: no nested variant part, no field below
    // V, one visibility, nothing but fields after the variant part starts.
    bool certain = false;
  };
  // Worked out once, when the text first asks: every member's text asks again.
  const VariantLayout &variantLayout() const;
  VariantLayout findVariantLayout() const;
  bool overlaps(const FieldMemberParser &previous, const FieldMemberParser &field) const;
  // "0: (X: Double; Y: Double);" for each case.
  std::vector<std::string> caseTexts(const VariantLayout &layout) const;

  mutable std::optional<VariantLayout> variantLayout_;
  std::vector<const LayoutNodeParser *> variantCases_;
  bool casesClosed_ = false;
  mutable std::optional<std::optional<VariantPart>> nodeVariantPart_;
  // Set while definitionText writes the fields.
  mutable bool writingFields_ = false;
};

} // namespace unitrev
