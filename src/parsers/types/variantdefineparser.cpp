/*
 * Reads one packed value after the common type header and names the type by it: 0 gives Variant,
 * any other value OleVariant, so only the debug line tells nonzero values apart.
 */
#include "parsers/types/variantdefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void VariantDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  oleValue = reader.readPackedUInt();
}

std::string VariantDefineParser::definitionText() const {
  return oleValue == 0 ? "Variant" : "OleVariant";
}

void VariantDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(fmt::format("variant type: {}, value: {}", headerDebugFields(), oleValue));
}

} // namespace unitrev
