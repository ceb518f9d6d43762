// Procedural type record (tag 'H', 0x48): the common type header (size 8 for a method
// pointer, 4 for a plain routine type), pu value1 (meaning open), pu resultType (the void type
// '@' for procedures), an optional calling
// convention byte 0x81..0x84, an optional generic context 0xA5, an optional 'j', then the
// parameter records (0x21 by value, 0x22 by reference, and 0x20, 0x23, 0x25 as in routines)
// with their trailers, up to 0x63, and the trailers of the type. Each parameter record takes
// a symbol number.
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/trailerrun.hpp"
#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class GenericContextParser;
class VariableDeclareParser;
class ValueParamDeclareParser;

class ProcedureDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  bool holdsAddress() const override { return true; }
  const ProcedureDefineParser *asProcedure() const final { return this; }
  // procedure(Sender: TObject) of object, function(A: Integer): Boolean; stdcall.
  std::string definitionText() const override;
  // Appends the parameters from the first-th on as "A: Integer; var B: TRect" (the text
  // between the brackets); false when there are none.
  bool appendParameterText(std::string &text, std::size_t first = 0) const;
  // True when the result type is not the void type.
  bool isFunction() const;
  void writeDebugLines(DcuStringArray &lines) const override;
  // True for a method pointer (of object): a value of two pointers.
  bool isMethodPointer() const { return size == kMethodPointerSize; }

  static constexpr std::uint64_t kMethodPointerSize = 8;

  std::uint64_t value1 = 0;
  std::uint64_t resultType = 0;
  CallConvenience callConvention = CallConvenience::registercall;
  GenericContextParser *genericContext = nullptr;
  bool hasMarker = false;
  // The parameters in record order, and the other records of the list (results, locals,
  // constants), kept for their symbol numbers.
  std::vector<ValueParamDeclareParser *> params;
  std::vector<BaseParser *> others;
  TrailerRun trailers;
};

// The record as a procedural type, or nullptr.
inline const ProcedureDefineParser *procedureOf(const BaseParser *record) {
  const TypeDefineParser *definition = definitionOf(record);
  return definition != nullptr ? definition->asProcedure() : nullptr;
}

} // namespace unitrev
