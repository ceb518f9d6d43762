#include "parsers/types/typeydefineparser.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace unitrev {

void TypeYDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  reader.readCounted([&] { values.push_back(reader.readPackedUInt()); });
  lastValue = reader.readPackedUInt();
}

DcuStringArray TypeYDefineParser::debugLines() const {
  DcuStringArray lines;
  lines.addLineComment(fmt::format("type Y: {}, values: [{}], last value: {}", headerDebugFields(),
                                   fmt::join(values, " "), lastValue));
  return lines;
}

} // namespace unitrev
