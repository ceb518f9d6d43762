// Type declaration record (tag '*', 0x2A): the name-and-flags header, pu typeIndex, and a
// trailer run ('6' with an additional record, 'k', 'j'). Written as one line of a type
// section (framed by scoped-enumeration directives for a scoped enumeration), in debug mode
// followed by the raw fields of the definition it names.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/trailerrun.hpp"

namespace unitrev {

class FunctionDefineParser;

class TypeDeclareParser : public NameFlagParser {
public:
  void parse(DcuParser &reader) override;
  const TypeDeclareParser *asTypeDeclaration() const final { return this; }
  // None for a type that its routine writes, else the section of the interface bit.
  std::uint32_t sectionMask() const override;
  // "Name = definition;", between {$SCOPEDENUMS ON} and {$SCOPEDENUMS OFF} when scoped.
  DcuStringArray text() const override;
  // The data of the named type definition is this declaration's piece of the code block.
  void claimCodeBlock(std::uint64_t &offset) override;
  // The dataSize of the named type definition; 0 for an imported type, and 0 for a second
  // declaration of the same definition (an alias such as TSockAddr = TSockAddrIn), whose
  // data the first declaration has taken.
  std::uint64_t codeBlockSize() const override;
  // Named by a start fixup, this declaration takes its definition's data (an alias declared
  // before it takes none); for an imported type the piece is the room up to the next piece.
  std::uint64_t placeCodeBlock(std::uint64_t start, std::uint64_t room) override;
  // Its own symbol number names the start of the type data.
  std::uint64_t codeBlockSymbol() const override;
  // True when this is the first declaration in the code block's order that names its type
  // definition; that one takes the definition's data.
  bool ownsData() const;
  // True when text() writes the definition's whole declaration under this name (not an
  // alias, a nested type or a generic instance).
  bool writesDefinition() const;

  std::uint64_t typeIndex = 0;
  TrailerRun trailers;
  // Set by the finishing pass for a declaration of a scoped enumeration.
  bool scoped = false;
  // The routine that declares the type, set by the finishing pass; nullptr at unit level.
  const FunctionDefineParser *routine = nullptr;

private:
  // The named type definition, or nullptr; the code block passes give it its data and its
  // owner.
  TypeDefineParser *definition() const;
};

} // namespace unitrev
