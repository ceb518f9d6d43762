#include "parsers/types/booleandefineparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

std::string BooleanDefineParser::definitionText() const {
  if (size == 1 && low == 0 && high == 1)
    return "Boolean";
  // Only a named type gives a name; an anonymous base would be written by its own bounds.
  if (const BaseParser *base = reader().typeAt(extra1);
      base != nullptr && base->asName() != nullptr)
    if (const NameParser *named = base->asName(); named->hasVisibleName())
      return std::string(named->name);
  return fmt::format("{} .. {}", low, high);
}

void BooleanDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(
      fmt::format("Boolean-like type: {}, extra1: {}, low: {}, high: {}, extra2: {}",
                  headerDebugFields(), extra1, low, high, extra2));
}

} // namespace unitrev
