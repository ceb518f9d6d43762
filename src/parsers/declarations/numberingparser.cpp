/*
 * Reads a numbering value and passes it to the reader at once, so it is in force before the next
 * record asks for a symbol number.
 */
#include "parsers/declarations/numberingparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"

namespace unitrev {

void NumberingParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  value = reader.readPackedInt();
  reader.setNumbering(value);
}

NumberingParser *NumberingParser::read(DcuParser &reader) {
  auto *record = reader.create<NumberingParser>();
  record->parse(reader);
  return record;
}

std::string NumberingParser::debugText(std::int64_t value) {
  return fmt::format("numbering: {}", value);
}

DcuStringArray NumberingParser::text() const {
  DcuStringArray lines;
  // The value has already done its work in parse; the text only reports it.
  if (reader().settings().debug)
    lines.addLineComment(debugText());
  return lines;
}

} // namespace unitrev
