/*
 * Reads a record that is two packed integers after the base part and turns them into text only for
 * debug output.
 */
#include "parsers/declarations/valuepairparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void ValuePairParser::parse(DcuParser &reader) {
  // The base part precedes the pair in the stream, so it has to be read first.
  BaseParser::parse(reader);
  first = reader.readPackedUInt();
  second = reader.readPackedUInt();
}

std::string ValuePairParser::debugText() const {
  return fmt::format("{}: {}, {}", label(), first, second);
}

DcuStringArray ValuePairParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug)
    lines.addLineComment(debugText());
  return lines;
}

RoutinePairParser *RoutinePairParser::read(DcuParser &reader) {
  auto *record = reader.create<RoutinePairParser>();
  record->parse(reader);
  return record;
}

} // namespace unitrev
