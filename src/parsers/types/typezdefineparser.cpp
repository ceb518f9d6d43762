#include "parsers/types/typezdefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void TypeZDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
  reader.readCounted([&] { values.push_back(reader.readPackedUInt()); });
  last = reader.readPackedUInt();
}

DcuStringArray TypeZDefineParser::debugLines() const {
  DcuStringArray lines;
  lines.addLineComment(fmt::format("type Z: {}, value1: {}, value2: {}, values: [{}], last: {}",
                                   headerDebugFields(), value1, value2, fmt::join(values, ", "),
                                   last));
  return lines;
}

} // namespace unitrev
