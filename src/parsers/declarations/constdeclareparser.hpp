// Constant records (tag '%', 0x25): the name-and-flags header, packed unsigned type index,
// a packed unsigned second value, packed unsigned n, then n value bytes, or, when n is 0, the
// value as a packed signed integer; then a trailer run ('6' with an additional record, 'k',
// 'j').
#pragma once

#include <cstdint>
#include <string>

#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/trailerrun.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

// Units of these versions give AnsiString values the long header with code page and element
// size, and Char two bytes.
inline bool isUnicodeVersion(std::uint32_t version) { return version >= 11 && version < 100; }

// The value of a constant of typeIndex, stored as the packed value or as value bytes (strings
// with their header), as Pascal text: bare for enumeration and subrange types, else in a type
// cast such as Integer(5). Constant records and class constants store their values alike.
std::string constantValueText(const DcuParser &unit, std::uint64_t typeIndex, ByteView valueBytes,
                              std::int64_t value);

class ConstDeclareParser : public NameFlagParser {
public:
  void parse(DcuParser &reader) override;
  // "Name = Value;" under a const heading.
  DcuStringArray text() const override;
  const ConstDeclareParser *asConstant() const final { return this; }
  // The value as Pascal text: bare for enumeration and subrange types, else in a type cast
  // such as Integer(5).
  std::string valueText() const;
  // The value as the default of a parameter of parameterType, without the cast: a member of
  // an enumeration by its name, the ordinal of a Boolean-like or integer range in the
  // parameter's type, a floating-point value from the 10-byte extended that such defaults
  // hold whatever their type.
  std::string defaultValueText(std::uint64_t parameterType) const;

  std::uint64_t typeIndex = 0;
  std::uint64_t unknown = 0;
  // The value when the record stores it as a packed integer.
  std::int64_t value = 0;
  // The value when the record stores it as bytes; strings start with their header.
  ByteView valueBytes;
  TrailerRun trailers;

private:
  // The value alone, decoded by the constant's own type.
  std::string literalText() const;
};

} // namespace unitrev
