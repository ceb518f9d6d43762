#include "parsers/types/recorddefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void RecordDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  value2 = reader.readUInt8();
  value3 = reader.readUInt8();
  value4 = reader.readPackedUInt();
  endValue = reader.readPackedUInt();
  value6 = reader.readPackedUInt();
  value7 = reader.readPackedUInt();
  readMembers(reader, false);
}

std::string RecordDefineParser::headerFields() const {
  return fmt::format("values: {} ${:X} ${:X} {}, end value: {}, values: {} {}", value1, value2,
                     value3, value4, endValue, value6, value7);
}

} // namespace unitrev
