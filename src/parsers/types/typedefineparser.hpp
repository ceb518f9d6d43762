// Type definition records (tags 0x40 to 0x56): the common header of packed unsigned values
// dataSize, size, extra and dataOffset, then the fields of each kind. A definition has no text
// of its own; it answers under which name it was declared and how it is written in full.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/declarations/baseparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class ArrayDefineParser;
class GenericParametersParser;
class ProcedureDefineParser;
class TypeDeclareParser;

class TypeDefineParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  const TypeDefineParser *asTypeDefinition() const final { return this; }
  // Whether a value of the type is an address: pointers, class references, procedural types,
  // class and interface instances, dynamic arrays.
  virtual bool holdsAddress() const { return false; }
  // The void type: the result of procedures, the type of untyped parameters.
  virtual bool isVoid() const { return false; }
  // An array or short string, nullptr for every other kind.
  virtual const ArrayDefineParser *asArray() const { return nullptr; }
  // A procedural type, nullptr for every other kind.
  virtual const ProcedureDefineParser *asProcedure() const { return nullptr; }
  // The generic parameter list the type is declared with (TList<T> and the types declared
  // inside it), or nullptr.
  const GenericParametersParser *genericParameters() const;

  std::string_view declaredName() const { return declaredName_; }
  void setDeclaredName(std::string_view name) { declaredName_ = name; }
  // The type written out in full, such as (Red, Green), 0 .. 9 or set of TColor.
  virtual std::string definitionText() const { return "Unknown"; }
  // The line of a type declaration with this name: "Name = definition;" unless the kind
  // writes its declarations otherwise.
  virtual std::string declarationLine(std::string_view name) const;
  // Writes the whole declaration with this name into lines, indent levels in: the
  // declaration line alone unless the kind spans several lines (classes, records,
  // interfaces). Written in place, as the unit text's types are the bulk of its lines.
  virtual void writeDeclaration(DcuStringArray &lines, std::string_view name, int indent) const;
  // writeDeclaration of a type declared inside another one (a nested type of a class), with
  // the same guard against types that contain themselves as nestedTypeName.
  void writeNestedDeclaration(DcuStringArray &lines, std::string_view name, int indent) const;
  // Debug mode: writes comment lines with the raw fields into lines, after the declaration.
  // None for the kinds whose text shows all they hold.
  virtual void writeDebugLines(DcuStringArray &lines) const { (void)lines; }

  std::uint64_t dataSize = 0;
  std::uint64_t size = 0;
  std::uint64_t extra = 0;
  std::uint64_t dataOffset = 0;
  ByteView data;
  // The first type declaration in code-block order that names this definition; it takes the
  // data. Found by the declarations when the code block is read.
  const TypeDeclareParser *dataOwner = nullptr;
  // The symbol number of the first parameter of that list, 0 for none; given by the generic
  // context record after the type.
  std::uint64_t genericParameter = 0;

protected:
  // typeName of a type written inside this one. Anonymous types are written inside each
  // other, so a unit whose types refer to themselves, or nest without end, fails here instead
  // of exhausting the stack.
  std::string nestedTypeName(std::uint64_t index) const;
  // "dataSize: $X, size: N, extra: $X, dataOffset: $X" for the debug texts.
  std::string headerDebugFields() const;

private:
  std::string_view declaredName_;
};

// The record as a type definition, nullptr for none (or no record).
inline const TypeDefineParser *definitionOf(const BaseParser *record) {
  return record != nullptr ? record->asTypeDefinition() : nullptr;
}

// Whether the record is the void type.
inline bool isVoidType(const BaseParser *record) {
  const TypeDefineParser *definition = definitionOf(record);
  return definition != nullptr && definition->isVoid();
}

} // namespace unitrev
