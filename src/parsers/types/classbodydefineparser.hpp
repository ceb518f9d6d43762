// Class body record (tag 'F', 0x46), the second of a class's two types (the one its '*'
// declaration names); it follows the class's 'G' directly (in a few units it comes just
// before it). Layout: the common type header (extra: the symbol number of the '*'), pu
// value1, pu value2, u8 alignment (the {$A} byte of records: 0x83 by default, 0xA0 for a packed
// class), pu parentType
// (the parent class's type index), pu value4, pu instanceSize, pu vmtSymbol (the class's '&'
// record), pu value7 .. value10, pu endValue (4041), then the interface entries, the members
// up to 0x63 and the trailers.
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
  bool holdsAddress() const override { return true; }
  std::string_view kindName() const override { return "class"; }
  // "class" or "class(TParent)", the parent named by the fixup at VMT start + 40, or by
  // parentType for a generic (TList<T> = class(TEnumerable<T>)) and a class without a VMT.
  std::string definitionText() const override;
  // "class(TParent, IOne, ITwo)": the parent, then the interfaces of the entries in record
  // order (the first value of an entry is the interface's type index); "class" when there
  // is neither, TObject when there are interfaces but no other parent; "packed class" for a
  // packed one.
  std::string openingText() const override;
  // The parent's name ("TParent", or "Unit.TParent" for a class of another unit), or ""
  // when it is TObject or the unit tells none.
  std::string parentName() const;
  // The named field at this offset of the instance, or nullptr (the listing names fields by
  // their offsets).
  const FieldMemberParser *fieldAt(std::int64_t offset) const;
  // Whether a start fixup names the class's VMT in the code block (a generic has none).
  bool hasVmt() const;
  bool isPacked() const { return (alignment & kPackedFlag) != 0; }

  static constexpr std::uint8_t kPackedFlag = 0x20;

  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  std::uint8_t alignment = 0;
  std::uint64_t parentType = 0;
  std::uint64_t value4 = 0;
  std::uint64_t instanceSize = 0;
  std::uint64_t vmtSymbol = 0;
  std::uint64_t value7 = 0;
  std::uint64_t value8 = 0;
  std::uint64_t value9 = 0;
  std::uint64_t value10 = 0;
  std::uint64_t endValue = 0;

protected:
  // Reads what a kind keeps between the end value and the interface entries; nothing here.
  virtual void readBeforeInterfaces(DcuParser & /*reader*/) {}
  // "class" or "packed class".
  std::string_view classKeyword() const;
  std::string headerFields() const override;

private:
  // Built on the first fieldAt, once the members are all read.
  mutable std::unordered_map<std::int64_t, const FieldMemberParser *> fieldsByOffset_;
  mutable bool fieldsIndexed_ = false;
};

} // namespace unitrev
