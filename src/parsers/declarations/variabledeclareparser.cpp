/*
 * Reads the layout that variables and parameters share and writes a variable as a declaration
 * line. parse fills the fields in stream order, and text and debugFields only read them
 * afterwards.
 */
#include "parsers/declarations/variabledeclareparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "reader/dcuparser.hpp"
#include "text/pascalcomment.hpp"
#include "text/pascalname.hpp"

namespace unitrev {

void VariableDeclareParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  offset = reader.readPackedInt();
  // The trailer run follows the offset, and additional is just a shortcut into it, so it is set
  // only after the run is read.
  trailers = readTrailers(reader);
  additional = trailers.additional;
}

// The offset is shown as unsigned hex, so a stored -8 appears as $FFFFFFFFFFFFFFF8.
std::string VariableDeclareParser::debugFields(std::uint64_t shownOffset) const {
  return fmt::format(
      FMT_COMPILE("flag1: ${:X}, flag2: ${:X}, flag3: ${:X}, hash: ${:X}, type index: {}, "
                  "offset: ${:X}"),
      flag1, flag2, flag3, hash, typeIndex, shownOffset);
}

DcuStringArray VariableDeclareParser::text() const {
  DcuStringArray lines;
  const bool debug = reader().settings().debug;
  const bool visible = hasVisibleName();
  if (!visible && !debug)
    return lines;
  const std::string typeText = reader().typeName(typeIndex);
  // Negative offsets show as their 64-bit two's complement; plain mode shows no fields.
  const std::string fields = debug ? debugFields(static_cast<std::uint64_t>(offset)) : "";
  if (visible) {
    lines.setContentType(ContentType::Var);
    const std::string shown = PascalName::identifier(name);
    lines.addLine(debug ? fmt::format(FMT_COMPILE("{}: {}{};"), shown, typeText,
                                      PascalComment::around(fields))
                        : fmt::format(FMT_COMPILE("{}: {};"), shown, typeText));
  } else {
    // The name stays raw here, because inside a comment it need not be a valid identifier.
    lines.addLineComment(fmt::format(FMT_COMPILE("var {}: {}; {}"), name, typeText, fields));
  }
  return lines;
}

} // namespace unitrev
