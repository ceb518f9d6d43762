// Class body record (tag 'F', 0x46), the second of a class's two types (the one its '*'
// declaration names); it follows the class's 'G' directly (in a few units it comes just
// before it). Layout: the common
// type header (extra: the symbol number of the '*'), pu value1, pu value2, pu value3, one
// more pu extraValue only when value3 is 0x4000 or more, then pu instanceSize, pu vmtSymbol
// (the class's '&' record), pu value7 .. value10, pu endValue (4041), then the interface
// entries, the members up to 0x63 and the trailers.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "parsers/types/structureddefineparser.hpp"

namespace unitrev {

class FieldMemberParser;

class ClassBodyDefineParser : public StructuredDefineParser {
public:
  // Also links itself to the 'G' or 'X' type just before it.
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "class"; }
  // "class" or "class(TParent)", the parent named by the fixup at VMT start + 40.
  std::string definitionText() const override;
  // "class(TParent, IOne, ITwo)": the parent, then the interfaces of the entries in record
  // order (the first value of an entry is the interface's type index); "class" when there
  // is neither, TObject when there are interfaces but no other parent.
  std::string openingText() const override;
  // The parent's name ("TParent", or "Unit.TParent" for a class of another unit), or ""
  // when the VMT names none or TObject.
  std::string parentName() const;
  // The named field at this offset of the instance, or nullptr (the listing names fields by
  // their offsets).
  const FieldMemberParser *fieldAt(std::int64_t offset) const;

  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  std::uint64_t value3 = 0;
  bool hasExtraValue = false;
  std::uint64_t extraValue = 0;
  std::uint64_t instanceSize = 0;
  std::uint64_t vmtSymbol = 0;
  std::uint64_t value7 = 0;
  std::uint64_t value8 = 0;
  std::uint64_t value9 = 0;
  std::uint64_t value10 = 0;
  std::uint64_t endValue = 0;

protected:
  std::string headerFields() const override;

private:
  // Built on the first fieldAt, once the members are all read.
  mutable std::unordered_map<std::int64_t, const FieldMemberParser *> fieldsByOffset_;
  mutable bool fieldsIndexed_ = false;
};

} // namespace unitrev
