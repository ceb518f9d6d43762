/*
 * Writes the bare base name for code page 0 and otherwise adds the number, as AnsiString(1252).
 */
#include "parsers/types/ansistringdefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

std::string AnsiStringDefineParser::definitionText() const {
  return codePage == 0 ? std::string(baseName()) : fmt::format("{}({})", baseName(), codePage);
}

} // namespace unitrev
