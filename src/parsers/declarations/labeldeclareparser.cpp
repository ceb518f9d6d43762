/*
 * Reads a label record as its name plus three raw numbers, and writes the name as a line of text,
 * with the numbers shown only in debug mode.
 */
#include "parsers/declarations/labeldeclareparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"
#include "text/pascalcomment.hpp"

namespace unitrev {

void LabelDeclareParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  value1 = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
  value3 = reader.readPackedUInt();
}

DcuStringArray LabelDeclareParser::text() const {
  DcuStringArray lines;
  const bool debug = reader().settings().debug;
  const std::string fields = fmt::format("values: ${:X}, ${:X}, ${:X}", value1, value2, value3);
  // A hidden or compiler-made name gives no line in plain mode, so the result can be empty.
  if (hasVisibleName())
    lines.addLine(debug ? fmt::format("{}{}", name, PascalComment::around(fields))
                        : std::string(name));
  else if (debug)
    lines.addLineComment(fmt::format("label {}; {}", name, fields));
  return lines;
}

} // namespace unitrev
