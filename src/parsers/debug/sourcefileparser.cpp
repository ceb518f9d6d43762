#include "parsers/debug/sourcefileparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/dcuflagsparser.hpp"

namespace unitrev {

std::string unitNameOf(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("\\/");
  if (slash != std::string_view::npos)
    fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

void SourceFileParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  modifiedAt = reader.readDosDateTime();
  number = reader.readPackedUInt();
  // The main source file names the unit only when the flags record does not.
  if (number == 0 && (reader.dcuFlags == nullptr || reader.dcuFlags->name.empty()))
    reader.unitName = unitNameOf(name);
}

DcuStringArray SourceFileParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug)
    lines.addLineComment(
        fmt::format("{:03} {} last modified at: {}", number, name, modifiedAt.toText()));
  return lines;
}

} // namespace unitrev
