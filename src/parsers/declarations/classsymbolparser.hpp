// Hidden class symbol record (tag '&', 0x26) before a class type declaration: the
// name-and-flags header (name ".TName"), pu type index (the class's first type), pu (0 in
// every unit seen), then a trailer run. It names the class's VMT in listings and takes a
// symbol number; it declares nothing.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/trailerrun.hpp"

namespace unitrev {

class ClassSymbolParser : public NameFlagParser {
public:
  void parse(DcuParser &reader) override;
  // In debug mode a comment with the raw fields, for the annotation table.
  DcuStringArray text() const override;
  // The class's VMT, which lies in the code block just before the class's type data; its
  // length is the second value of the class type record that typeIndex names.
  void claimCodeBlock(std::uint64_t &offset) override { offset += codeBlockSize(); }
  std::uint64_t codeBlockSize() const override;
  // Its own symbol number names the VMT's start.
  std::uint64_t codeBlockSymbol() const override;

  std::uint64_t typeIndex = 0;
  std::uint64_t value = 0;
  TrailerRun trailers;
};

} // namespace unitrev
