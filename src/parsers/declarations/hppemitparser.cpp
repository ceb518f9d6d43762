/*
 * Reads a C++ header text record as raw bytes and writes it back as an HPPEMIT directive. The
 * bytes stay in the unit's encoding until the text is built, where they are converted to UTF-8 and
 * then quoted as a Pascal literal.
 */
#include "parsers/declarations/hppemitparser.hpp"

#include <algorithm>
#include <fmt/format.h>

#include "text/codepage.hpp"

namespace unitrev {

void HppEmitParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  placement = reader.readUInt8();
  const std::uint64_t length = reader.readPackedUInt();
  // The unit data is below 4 GiB, so a clamped length fails the same way the real one would.
  bytes = reader.readBytes(static_cast<std::uint32_t>(std::min<std::uint64_t>(length, UINT32_MAX)));
}

DcuStringArray HppEmitParser::text() const {
  const DcuParser &unit = reader();
  const std::string_view raw(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  const std::string literal =
      pascalLiteral(CodePage::convert(unit.settings().codePage, CodePage::kUtf8, raw));
  // Doubled braces print as single ones. A placement of 2 gives the form without END, and the
  // comment added below keeps the number visible.
  std::string line = fmt::format("{{$HPPEMIT {}{}}}", placement == kAtEnd ? "END " : "", literal);
  if (unit.settings().debug || (placement != kAtStart && placement != kAtEnd))
    fmt::format_to(std::back_inserter(line), " // placement: {}", placement);
  DcuStringArray lines;
  lines.addLine(line);
  return lines;
}

} // namespace unitrev
