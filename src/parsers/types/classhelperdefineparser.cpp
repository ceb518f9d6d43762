#include "parsers/types/classhelperdefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

void ClassHelperDefineParser::readBeforeInterfaces(DcuParser &reader) {
  helpedType = reader.readPackedUInt();
  value11 = reader.readPackedUInt();
}

std::string ClassHelperDefineParser::definitionText() const {
  const std::string parent = parentName();
  return fmt::format("class helper{} for {}", parent.empty() ? "" : fmt::format("({})", parent),
                     nestedTypeName(helpedType));
}

std::string ClassHelperDefineParser::headerFields() const {
  return fmt::format("{}, helped type: {}, value11: {}", ClassBodyDefineParser::headerFields(),
                     helpedType, value11);
}

} // namespace unitrev
