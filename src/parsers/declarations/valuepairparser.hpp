// Records of two pu values whose meaning is not known: 0x98 (after the debug tables, before
// the end of the unit) and 0x9A (after a routine's 0x63, or among its sub-records). They
// take no symbol number and write nothing but their raw values in debug mode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

class ValuePairParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  // "<label>: first, second" for the debug texts.
  std::string debugText() const;
  // The debug text as a line comment in debug mode; nothing otherwise.
  DcuStringArray text() const override;

  std::uint64_t first = 0;
  std::uint64_t second = 0;

protected:
  virtual std::string_view label() const = 0;
};

// 0x98: the pair after the debug tables.
class TablesPairParser : public ValuePairParser {
protected:
  std::string_view label() const override { return "record $98"; }
};

// 0x9A: the pair after a routine or among its sub-records.
class RoutinePairParser : public ValuePairParser {
public:
  // Reads the record after its tag byte inside an enclosing record, which keeps it.
  static RoutinePairParser *read(DcuParser &reader);

protected:
  std::string_view label() const override { return "record $9A"; }
};

} // namespace unitrev
