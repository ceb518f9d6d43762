// Resourcestring record (tag '3', 0x33): the variable layout (name-and-flags header, pu type
// index, ps offset, trailers). Its text is the constant record '%' named "." that follows it,
// after at most an additional-information record (0x9C), and takes the next symbol number;
// the constant's value bytes are a u32 length in UTF-16 units, the UTF-16LE text, 00 00.
#pragma once

#include <optional>
#include <string>

#include "parsers/declarations/variabledeclareparser.hpp"

namespace unitrev {

class ConstDeclareParser;

class ResourceStringParser : public VariableDeclareParser {
public:
  static constexpr std::uint64_t kDataSize = 4;

  // Also keeps its own symbol number, by which the text record is found.
  void parse(DcuParser &reader) override;
  // "Name = 'text';" under a resourcestring heading; a comment when there is no text.
  DcuStringArray text() const override;
  // Its piece of the code block: the 4-byte module pointer of the string's resource record
  // (a fixup names HInstance in it); the identifier is not stored.
  void claimCodeBlock(std::uint64_t &offset) override;
  std::uint64_t codeBlockSize() const override { return kDataSize; }
  std::uint64_t codeBlockSymbol() const override { return symbolNumber; }
  // The text as UTF-8, or nothing when the record after it holds none in the known form.
  std::optional<std::string> value() const;

  // The constant that holds the text: the record with the next symbol number after this one
  // and its additional records; nullptr when that is no constant named ".".
  const ConstDeclareParser *textRecord() const;

  std::uint64_t symbolNumber = 0;
  // Where claimCodeBlock found its piece.
  std::uint64_t dataOffset = 0;
};

} // namespace unitrev
