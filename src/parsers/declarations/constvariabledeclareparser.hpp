// Typed constants (tag 0x27, an apostrophe): the variable layout (name-and-flags header,
// packed type index, packed signed offset, optional trailer), whose offset is the position
// of the initial value in the code block (0 for the constants declared in routines and the
// data of linked object files, wherever theirs lies; a start fixup names each). String values
// there start with a 4-byte reference (0 for the empty string, which has nothing more) and
// the string header; pointer-to-character values with a 4-byte reference and the extra bytes
// of the additional record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/declarations/variabledeclareparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class ClassVarMemberParser;
class FunctionDefineParser;

class ConstVariableDeclareParser : public VariableDeclareParser {
public:
  const ConstVariableDeclareParser *asTypedConstant() const final { return this; }
  // "Name: Type = Value;" under a const heading; a hidden name only as a comment in debug
  // mode, whose raw fields add the size where the type does not tell it.
  DcuStringArray text() const override;
  // None for a constant that its routine writes, else the section of the interface bit.
  std::uint32_t sectionMask() const override;
  // The constant's data must start where the pieces before it end (offset 0 stands for
  // that place as well); it then ends the piece.
  void claimCodeBlock(std::uint64_t &running) override;
  // Keeps end, where the pieces after it start, and moves end back to the data's start.
  void measureCodeBlock(std::uint64_t &end) override;
  // The data starts at start, with room bytes up to the next piece.
  std::uint64_t placeCodeBlock(std::uint64_t start, std::uint64_t room) override;
  // Its own symbol number names the data's start.
  std::uint64_t codeBlockSymbol() const override;
  // Where the data lies in the code block: where the walk placed it, or else the offset of
  // the record.
  std::uint64_t dataStart() const;
  // True for the data of linked object files ("..", and the object's own data symbols),
  // which the void type marks; written as a comment with its size in debug mode only.
  bool isLinkedData() const;
  // True for a symbol that a linked object file defines inside its data (flag1 0x30 with the
  // void type): its offset lies in the object's code, in the order the object has them, so
  // it takes no piece of the walk over the block; written as a comment in debug mode only.
  bool isLinkedDefinition() const;
  // Bytes of the value in the code block, by the type's definition text, or, for a type
  // that tells no size (an imported one that is not a basic type), the room up to the next
  // piece whose start is known; computed once.
  std::uint32_t dataSize() const;

  // True for a visible constant of the unit's own data without the unit-level bit 0x10 of
  // flag1: one that a routine may declare.
  bool mayBelongToRoutine() const;

  // The constant as the member of its class or record: "const Name: Type = Value;" (a
  // comment of it where the value is bytes of another unit's layout).
  DcuStringArray memberText(std::string_view memberName) const;

  // The routine that declares the constant, where its code shows it; nullptr at unit level.
  const FunctionDefineParser *routine = nullptr;
  // The class variable member of the class or record that declares it; nullptr elsewhere.
  const ClassVarMemberParser *classMember = nullptr;

private:
  // The size by the size table, or 0 when the definition text does not give it.
  std::uint64_t inferSize(std::string_view definition) const;
  // The value's bytes in the code block; fails naming the constant when the block is short.
  ByteView dataPiece(std::uint64_t size) const;
  // The value text; for a size taken from the layout, only the bits that the unit holds.
  std::string valueText() const;

  mutable std::uint32_t dataSize_ = 0;
  // The type tells no size: dataSize_ is the room up to the next piece.
  mutable bool sizeFromRoom_ = false;
  std::uint64_t room_ = 0;
  std::uint64_t roomEnd_ = 0;
  std::uint64_t dataStart_ = 0;
  bool placed_ = false;
};

} // namespace unitrev
