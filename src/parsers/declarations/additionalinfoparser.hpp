// Additional information record (0x9C) after a routine, a member or a type declaration: items
// of u8 kind, pu symbol number of the record it follows and a payload by kind, ended by the
// byte 0xFF, then a trailer run. Payloads: kind 0x01 pu flags F, then (F & 0x800000) pu owner
// type, (F & 1) pu L + L bytes of deprecation text, or (F & 0x2E0000) an inline routine body
// up to the 0xFF; 0x09, 0x12 one pu; 0x13 pu n + n bytes; 0x14 pu, pu n, n x (4 pu, the last
// a length L, + L bytes of a field name); 0x10 an inline body up to the 0xFF.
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

struct AdditionalInfoItem {
  std::uint8_t kind = 0;
  // The symbol number of the record that the information belongs to.
  std::uint64_t symbol = 0;
  // Kind 0x01: the flag word and, with its bits, the owner type and the deprecation text.
  std::uint64_t flags = 0;
  bool hasOwner = false;
  std::uint64_t ownerType = 0;
  bool deprecated = false;
  std::string_view deprecation;
  // Kinds 0x09 and 0x12: the value; 0x13: its bytes; 0x14: the values before the field names
  // and the names of the field path.
  std::vector<std::uint64_t> values;
  ByteView valueBytes;
  std::vector<std::string_view> fieldPath;
  // An inline routine body (kinds 0x01 and 0x10), as stored, and the symbol numbers of its
  // symbol table where one is found.
  ByteView body;
  std::vector<std::uint64_t> bodySymbols;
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

  std::vector<AdditionalInfoItem> items;
  TrailerRun trailers;

private:
  void readItem(DcuParser &reader, AdditionalInfoItem &item);
  // Reads packed values up to the closing 0xFF (not consumed), string constant nodes whole.
  ByteView readBody(DcuParser &reader);
};

// The symbol numbers of the symbol table inside an inline routine body: the run of entries
// (pu number + 5 pu) after three 00 bytes that ends just before a tail "?? 04 00 04",
// preferring the run whose count byte 2n stands just before the 00 bytes, else the first
// whose count byte lies in the 16 bytes before them. Empty when no run qualifies.
std::vector<std::uint64_t> inlineBodySymbols(ByteView body);

} // namespace unitrev
