/*
 * Reads one packed value that follows the common type header.
 */
#include "parsers/types/voiddefineparser.hpp"

namespace unitrev {

void VoidDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  extra1 = reader.readPackedUInt();
}

} // namespace unitrev
