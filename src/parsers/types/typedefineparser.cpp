#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

void TypeDefineParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  dataSize = reader.readPackedUInt();
  size = reader.readPackedUInt();
  extra = reader.readPackedUInt();
  dataOffset = reader.readPackedUInt();
}

} // namespace unitrev
