// Symbol-information table (tag 0x93): for each symbol, its member and define values and the
// source lines it appears on. Layout after the tag byte: pu count, pu value not used, then
// count items of pu symbolIndex, pu member, pu n, pu define and n times pu line number (the
// number of line numbers stands before define, the numbers themselves after it).
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/debug/debugtable.hpp"
#include "parsers/debug/packeditems.hpp"
#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct SymbolInfoItem {
  std::uint64_t symbolIndex = 0; // counted from 1
  std::uint64_t member = 0;
  std::uint64_t define = 0;
  PackedItems<PackedUInt> lineNumbers;
  // Where the last line number starts in the unit, 0 when there is none.
  std::uint32_t lastLineAt = 0;

  static SymbolInfoItem read(ByteReader &reader);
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
  bool declaredByCompiler(std::uint64_t symbol) const;
  // The first source line of a symbol's own item (member 0): the line it is declared on; 0
  // when the table has none.
  std::uint64_t declarationLine(std::uint64_t symbol) const;
  // The last line of a symbol's own item: for a routine the line of its implementation.
  std::uint64_t lastLine(std::uint64_t symbol) const;

  PackedItems<SymbolInfoItem> items;

private:
  // An item of member 0 by where it starts in the unit (its symbol number comes first) and
  // where its last line number starts (0: it has none). The lookups decode the few values
  // they need from the unit's bytes: a symbol's item takes four bytes at least, and a copy of
  // its values took twelve times as many.
  struct OwnItem {
    std::uint32_t at = 0;
    std::uint32_t lastLineAt = 0;
  };

  // The packed value at a position of the unit.
  std::uint64_t valueAt(std::uint32_t at) const;
  // The symbol number of the item that starts at a position.
  std::uint64_t symbolAt(std::uint32_t at) const { return valueAt(at); }
  // The first item of member 0 of a symbol, or nullptr.
  const OwnItem *ownItem(std::uint64_t symbol) const;

  // The items of member 0, by symbol number and then in table order.
  std::vector<OwnItem> ownItems_;
  // Where the items of the symbols that the compiler declares start, one per symbol, by
  // symbol number.
  std::vector<std::uint32_t> compilerDeclared_;
};

} // namespace unitrev
