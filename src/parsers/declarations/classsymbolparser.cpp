/*
 * Reads a class symbol's fields in record order, and finds the size of its code block piece by
 * looking up the class type on each request, not while parsing.
 */
#include "parsers/declarations/classsymbolparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/debugnote.hpp"
#include "parsers/types/classdefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

void ClassSymbolParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  value = reader.readPackedUInt();
  trailers = readTrailers(reader);
}

std::uint64_t ClassSymbolParser::codeBlockSize() const {
  // The cast gives null when the index names anything but a class definition; the size is then 0
  // and claimCodeBlock leaves the offset where it was.
  const auto *type = dynamic_cast<const ClassDefineParser *>(reader().typeAt(typeIndex));
  return type != nullptr ? type->vmtSize() : 0;
}

std::uint64_t ClassSymbolParser::codeBlockSymbol() const { return reader().symbolNumber(this); }

DcuStringArray ClassSymbolParser::text() const {
  std::string note = fmt::format(
      "class symbol {}: flag1: ${:X}, flag2: ${:X}, flag3: ${:X}, hash: ${:X}, type index: {}, "
      "value: {}",
      name, flag1, flag2, flag3, hash, typeIndex, value);
  if (!trailers.empty())
    note += ", " + trailers.debugText();
  return debugNoteText(reader(), note);
}

} // namespace unitrev
