// Generic type parameter list (tag 0xA6, also the 0xA6 form of the generic context 0xA5): one
// '*' member record (member header, pu type index) per parameter, up to the byte 0x63. Each
// parameter takes a symbol number. A 0xA3 entry (pu symbol number) stands for a parameter
// declared before, as generic instances inside a generic routine name its T; it takes none.
// A numbering record 0x9E (ps v) among them numbers the parameters after it.
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

class NestedTypeMemberParser;

inline constexpr std::uint8_t kGenericParametersTag = 0xA6;

class GenericParametersParser : public BaseParser {
public:
  // Registers each parameter as a symbol before it parses.
  void parse(DcuParser &reader) override;
  // In debug mode, for the annotation table: the parameters with their raw fields.
  DcuStringArray text() const override;
  // "<T, TKey>" with the raw fields of each in debug form, for the notes.
  std::string debugNote() const;

  std::vector<NestedTypeMemberParser *> parameters;
  std::vector<std::uint64_t> references;
  // The values of the numbering records in the list, for the debug text.
  std::vector<std::int64_t> numbering;
};

} // namespace unitrev
