// Generic context record (tag 0xA5) before generic instantiations, at the top level and inside
// routines and procedural types: a u8 sub-kind, then by kind: 0xA7: pu a, pu n, n pu (their
// meaning is not known); 0xA8: one pu, the symbol number of the first parameter of the list
// that the type definition before it (or the procedural type it stands in) is declared
// with; 0xA6: a generic parameter list (the type parameters of a routine).
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

class GenericParametersParser;

class GenericContextParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  // In debug mode, for the annotation table: the sub-kind and the raw values.
  DcuStringArray text() const override;
  std::string debugNote() const;

  std::uint8_t subKind = 0;
  // The packed values of kinds 0xA7 and 0xA8, in record order (for 0xA7 a, n, then the n).
  std::vector<std::uint64_t> values;
  // The parameter symbol of kind 0xA8, 0 for the other kinds.
  std::uint64_t parameterSymbol() const { return subKind == 0xA8 ? values.front() : 0; }
  // The list of kind 0xA6.
  GenericParametersParser *parameters = nullptr;
};

} // namespace unitrev
