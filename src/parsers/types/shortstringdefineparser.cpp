#include "parsers/types/shortstringdefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {

// size counts the length byte; an (invalid) size 0 wraps around as an unsigned number.
std::string ShortStringDefineParser::definitionText() const {
  return fmt::format("string[{}]", size - 1);
}

} // namespace unitrev
