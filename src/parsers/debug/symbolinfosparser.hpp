// Symbol-information table (tag 0x93): for each symbol, its member and define values and the
// source lines it appears on. Layout after the tag byte: pu count, pu value not used, then
// count items of pu symbolIndex, pu member, pu n, pu define and n times pu line number (the
// number of line numbers stands before define, the numbers themselves after it).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "parsers/debug/debugtable.hpp"
#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct SymbolInfoItem {
  std::uint64_t symbolIndex = 0; // counted from 1
  std::uint64_t member = 0;
  std::uint64_t define = 0;
  // Where its line numbers start in the table's list of all of them, and how many it has:
  // most items have one or two, which a list of their own would take many times the room of.
  std::uint32_t firstLine = 0;
  std::uint32_t lineCount = 0;
};

class SymbolInfosParser : public BaseParser, public DebugTable {
public:
  void parse(DcuParser &reader) override;
  // The table's header line, then "index name member define [line, line, ...]" per item.
  void writeLines(const LineSink &sink) const override;
  std::optional<Shape> knownShape() const override;
  DcuStringArray text() const override { return tableText(); }
  // True for a symbol that the compiler declares itself, which no source holds: System's
  // built-in types and constants (Integer, Boolean, True, MaxInt) are given the line of the
  // unit heading, the first line of the unit's own symbol 1 (System: "1 System 0 0 [11]",
  // "127 Integer 0 0 [11]", while RTLVersion, its first declaration, has [53]).
  bool declaredByCompiler(std::uint64_t symbol) const {
    return std::ranges::binary_search(compilerDeclared_, symbol);
  }
  // The first source line of a symbol's own item (member 0): the line it is declared on; 0
  // when the table has none.
  std::uint64_t declarationLine(std::uint64_t symbol) const;
  // The last line of a symbol's own item: for a routine the line of its implementation.
  std::uint64_t lastLine(std::uint64_t symbol) const;
  // The line numbers of an item of items.
  std::span<const std::uint64_t> lineNumbers(const SymbolInfoItem &item) const {
    return std::span(lineNumbers_).subspan(item.firstLine, item.lineCount);
  }

  std::vector<SymbolInfoItem> items;

private:
  // The item of member 0 of a symbol, or nullptr.
  const SymbolInfoItem *ownItem(std::uint64_t symbol) const;

  // The line numbers of all items, item after item.
  std::vector<std::uint64_t> lineNumbers_;
  // The symbols that the compiler declares, ascending.
  std::vector<std::uint64_t> compilerDeclared_;
  // The positions in items of the members-0 items, by symbol number.
  std::vector<std::pair<std::uint64_t, std::size_t>> ownItems_;
};

} // namespace unitrev
