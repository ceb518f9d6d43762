// Type record 'Y' (0x59): the type of one parameter of a generic type or method (the T of
// TList<T>). Layout: the common type header, whose extra is the symbol number of the
// parameter's '*' record in its generic parameter list, then pu n, n pu type indexes of the
// constraint types (a class or interfaces), pu flags (the constraint keywords). Written by the
// parameter's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class TypeParameterDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // The parameter's name, "Unknown" when extra names no parameter of a generic list.
  std::string definitionText() const override;
  // The constraint of the parameter's declaration, "class, IComparable" or "" for none: the
  // keyword of the flags, then the constraint types.
  std::string constraintText() const;
  void writeDebugLines(DcuStringArray &lines) const override;

  std::vector<std::uint64_t> constraintTypes;
  std::uint64_t flags = 0;
};

} // namespace unitrev
