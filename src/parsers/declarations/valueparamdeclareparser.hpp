// Parameters of a routine or procedural type passed by value (sub-tag 0x21 '!'): the variable
// layout, the name-and-flags header, packed type index, packed signed offset and trailers. A
// clear bit 0x02 in flag1 marks a `const` parameter.
#pragma once

#include <string>
#include <string_view>

#include "parsers/declarations/variabledeclareparser.hpp"

namespace unitrev {

class ValueParamDeclareParser : public VariableDeclareParser {
public:
  // "Name: Type" without a semicolon, for the routine to join with "; ", after the keyword
  // of the parameter kind ("var Name" alone for an untyped one, whose type is the void
  // type); a hidden name only as a { } comment in debug mode.
  DcuStringArray text() const override;
  // The one line of text() as a string, for the heading to join without a builder.
  std::string headingPart(bool debug) const;
  // "const Name: Type" (or "var Name" when untyped) without the debug fields.
  std::string declaredText() const;
  // The same with typeText standing for the type (procedural types write it through their
  // nesting guard). An untyped parameter (var, const or out of the void type) has no type;
  // an open array parameter is written "array of T" ("array of const" for TVarRec elements)
  // instead of its array type with the bounds 0 .. -1.
  std::string declaredText(std::string_view typeText) const;
  // "const", "var", "out", or "" for a plain value parameter.
  virtual std::string_view kindKeyword() const;
};

// flag1 bit 0x02: set in parameters that the routine may change; clear for `const` ones.
inline constexpr std::uint64_t kWritableParamFlag = 0x02;

} // namespace unitrev
