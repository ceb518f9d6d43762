/*
 * Reads the leading name of a record and sorts visible names from hidden and compiler-made ones.
 */
#include "parsers/declarations/nameparser.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev {

bool isHiddenName(std::string_view name) {
  // The empty test must stay first, because front() needs a character.
  return name.empty() || name.front() == '.' || name.front() == ':';
}

void NameParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  name = reader.readShortString();
}

bool isCompilerMadeName(std::string_view name) { return name.find('$') != std::string_view::npos; }

bool NameParser::hasVisibleName() const { return !isHiddenName(name) && !isCompilerMadeName(name); }

} // namespace unitrev
