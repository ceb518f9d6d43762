// Additional information record (0x9C) after a routine, a member or a type declaration: items
// of u8 kind, pu symbol number of the record it follows and a payload by kind, ended by the
// byte 0xFF, then a trailer run. Payloads: kind 0x01 pu flags F, then (F & 0x800000) pu owner
// type, (F & 1) pu L + L bytes of deprecation text, then (F & 0x40000) the stored body of an
// inline routine, framed by its own sizes; 0x09, 0x12 one pu; 0x10 two pu; 0x13 the names of
// the type in C++ headers: pu (4), pu flags, then three texts of pu L + L bytes (the C++ name,
// the base name and the mangled name); 0x14 pu, pu n, n x (3 pu and a text: a field name).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/declarations/baseparser.hpp"
#include "parsers/declarations/trailerrun.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

inline constexpr std::uint8_t kAdditionalInfoTag = 0x9C;

// Most items are of kind 0x01 with a flag word alone, and most records hold one item, so the
// rarer parts share their containers and the small fields lie together.
struct AdditionalInfoItem {
  std::uint8_t kind = 0;
  // Kind 0x01: with the flag word's bits, whether the owner type and the deprecation text
  // are there.
  bool hasOwner = false;
  bool deprecated = false;
  // The symbol number of the record that the information belongs to.
  std::uint64_t symbol = 0;
  // Kind 0x01: the flag word, the owner type and the deprecation text.
  std::uint64_t flags = 0;
  std::uint64_t ownerType = 0;
  std::string_view deprecation;
  // Kinds 0x09, 0x10, 0x12 and 0x13: the values; 0x14: the values before the field names.
  std::vector<std::uint64_t> values;
  // Kind 0x13: its three C++ names (the C++ name, the base name and the mangled name); 0x14:
  // the names of the field path.
  std::vector<std::string_view> texts;
  // The body of an inline routine (kind 0x01), as stored, and the symbol numbers of its
  // symbol table.
  ByteView body;
  std::vector<std::uint64_t> bodySymbols;

  // Back to an empty item; the lists keep their room for the next item read into it.
  void clear();
};

class AdditionalInfoParser : public BaseParser {
public:
  // Reads the items and the trailers; reserves the numbers that inline bodies name ahead of
  // the sequence. An unknown item kind fails naming it and its offset.
  void parse(DcuParser &reader) override;
  // Reads the record after its tag byte inside an enclosing record (after a member or a
  // routine), which keeps it.
  static AdditionalInfoParser *read(DcuParser &reader);

  // The deprecation of the record it follows: "" when none, else " deprecated;" or
  // " deprecated 'text';".
  std::string deprecationText() const;
  // The raw items, e.g. "additional info: kind $1 symbol 32 flags $800000 owner type 4".
  std::string debugText() const;
  // The debug text as a line comment in debug mode; nothing otherwise.
  DcuStringArray text() const override;

  // The items, read again from the record's bytes: there is one of these records after most
  // members and routines, and its items are only asked for by their texts.
  std::vector<AdditionalInfoItem> items() const;
  TrailerRun trailers;

private:
  // Reads the items up to the closing 0xFF (not consumed), each into the same item, and
  // calls visit(item) for each (visit must not read items again): a unit has one of these
  // records after most members and routines, so no list of their items is made.
  template <class Visit> static void readItems(ByteReader &reader, Visit &&visit);
  // Reads the items again from the record's bytes, as readItems does.
  template <class Visit> void forEachItem(Visit &&visit) const;
  static void readItem(ByteReader &reader, AdditionalInfoItem &item);
  // Reads the body of an inline routine up to its closing 0xFF (not consumed) and its symbol
  // table into the item.
  static void readInlineRoutine(ByteReader &reader, AdditionalInfoItem &item);

  // Where the first item starts in the unit.
  std::uint32_t itemsAt_ = 0;
};

} // namespace unitrev
