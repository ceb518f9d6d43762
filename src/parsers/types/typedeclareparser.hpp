// Type declaration record (tag '*', 0x2A): the name-and-flags header, pu typeIndex, and an
// optional marker byte 0x6B ('k'). Written as one line of a type section, framed by
// scoped-enumeration directives for a scoped enumeration.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameflagparser.hpp"

namespace unitrev {

class TypeDeclareParser : public NameFlagParser {
public:
  void parse(DcuParser &reader) override;
  // "Name = definition;", between {$SCOPEDENUMS ON} and {$SCOPEDENUMS OFF} when scoped.
  DcuStringArray text() const override;
  // The data of the named type definition is this declaration's piece of the code block.
  void claimCodeBlock(std::uint64_t &offset) override;

  std::uint64_t typeIndex = 0;
  // Set by the finishing pass for a declaration of a scoped enumeration.
  bool scoped = false;
};

} // namespace unitrev
