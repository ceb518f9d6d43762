// Numbering record (0x9E), at top level or inside a routine record: one ps value v. With
// v >= 0 the records after it that take a symbol number take v, v + 1, ... instead of the
// next numbers of the sequence; v = -1 returns them to the sequence.
#pragma once

#include <cstdint>
#include <string>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

inline constexpr std::uint8_t kNumberingTag = 0x9E;

class NumberingParser : public BaseParser {
public:
  // Reads v and hands it to the unit's numbering.
  void parse(DcuParser &reader) override;
  // Reads the record after its tag byte inside an enclosing record, which keeps it.
  static NumberingParser *read(DcuParser &reader);
  // "numbering: v" for the debug texts.
  std::string debugText() const { return debugText(value); }
  static std::string debugText(std::int64_t value);
  // The debug text as a line comment in debug mode; nothing otherwise.
  DcuStringArray text() const override;

  std::int64_t value = 0;
};

} // namespace unitrev
