// Symbol-information table (tag 0x93): for each symbol, its member and define values and the
// source lines it appears on. Layout after the tag byte: pu count, pu value not used, then
// count items of pu symbolIndex, pu member, pu n, pu define and n times pu line number (the
// number of line numbers stands before define, the numbers themselves after it).
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct SymbolInfoItem {
  std::uint64_t symbolIndex = 0; // counted from 1
  std::uint64_t member = 0;
  std::uint64_t define = 0;
  std::vector<std::uint64_t> lineNumbers;
};

class SymbolInfosParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  // The table's header line, then "index name member define [line, line, ...]" per item.
  DcuStringArray text() const override;
  // True for a symbol that the compiler declares itself, which no source holds: System's
  // built-in types and constants (Integer, Boolean, True, MaxInt) are given the line of the
  // unit heading, the first line of the unit's own symbol 1 (System: "1 System 0 0 [11]",
  // "127 Integer 0 0 [11]", while RTLVersion, its first declaration, has [53]).
  bool declaredByCompiler(std::uint64_t symbol) const { return compilerDeclared_.contains(symbol); }

  std::vector<SymbolInfoItem> items;

private:
  std::unordered_set<std::uint64_t> compilerDeclared_;
};

} // namespace unitrev
