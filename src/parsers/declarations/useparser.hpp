// Uses records, tag 'd' (0x64, interface) or 'e' (0x65, implementation): the name-and-flags
// header with the used unit's name, then import sub-records (sub-tag 'f', 'g', 'h' or 'n' and
// an import body) up to an end byte that is none of them (normally 'c'), consumed.
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/declarations/nameflagparser.hpp"

namespace unitrev {

class ImportBaseParser;

inline constexpr std::uint8_t kInterfaceUses = 0x64;
inline constexpr std::uint8_t kImplementationUses = 0x65;

class UseParser : public NameFlagParser {
public:
  // Creates the imports and appends them to imports and the unit's symbols, the type imports
  // also to its types, before parsing each.
  void parse(DcuParser &reader) override;
  // The section by the record's tag alone, not by the name or the interface bit.
  std::uint32_t sectionMask() const override;
  // One line per import, with its qualified name; an 'n' import adds its raw value.
  DcuStringArray text() const override;
  // True for a unit that the source's clause does not name: the compiler adds it (Types,
  // Variants, DB ...) for what an inline routine or a type of another unit needs, and marks
  // its record with bit 0x80 of flag1. Such units come after the source's in the clause.
  bool addedByCompiler() const { return (flag1 & kAddedByCompilerFlag) != 0; }
  // A uses entry names another unit: nothing of this one that units import.
  std::optional<std::uint32_t> exportedHash() const final { return std::nullopt; }

  static constexpr std::uint64_t kAddedByCompilerFlag = 0x80;

  // Set by the record loop before parse.
  std::uint8_t useTag = 0;
  std::vector<ImportBaseParser *> imports;
};

} // namespace unitrev
