// Records of tag '7' (0x37): the variable layout (name-and-flags header, packed type index,
// packed signed offset, optional trailer). They take a symbol index but are never shown.
#pragma once

#include "parsers/declarations/variabledeclareparser.hpp"

namespace unitrev {

class SpecialVariableDeclareParser : public VariableDeclareParser {};

} // namespace unitrev
