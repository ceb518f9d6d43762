/*
 * The const test comes first, so flag1 $80 gives const, $82 out and $02 var.
 */
#include "parsers/declarations/varparamdeclareparser.hpp"

namespace unitrev {

std::string_view VarParamDeclareParser::kindKeyword() const {
  if ((flag1 & kWritableParamFlag) == 0)
    return "const";
  return (flag1 & kOutParamFlag) != 0 ? "out" : "var";
}

} // namespace unitrev
