/*
 * Reads an exported entry of a package and reports it in debug mode.
 */
#include "parsers/declarations/packageexportparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/debugnote.hpp"

namespace unitrev {

void PackageExportParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  symbolIndex = reader.readPackedUInt();
  value = reader.readPackedUInt();
}

DcuStringArray PackageExportParser::text() const {
  // The symbol is looked up here and not in parse, so its number may belong to a record read
  // later.
  return debugNoteText(reader(), fmt::format("package export {}: symbol: {} ({}), value: {}", name,
                                             symbolIndex, reader().symbolName(symbolIndex), value));
}

} // namespace unitrev
