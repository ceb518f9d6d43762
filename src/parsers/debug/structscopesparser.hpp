// Scope table (tag 0x92): for each scope, a type, a variable, a code offset and its lines.
// Layout after the tag byte: pu count, then count items of pu type, pu variable, pu offset,
// pu lineStart and pu lineCount.
#pragma once

#include <cstdint>

#include "parsers/debug/debugtable.hpp"
#include "parsers/debug/packeditems.hpp"
#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct StructScopeItem {
  std::uint64_t type = 0;
  std::uint64_t variable = 0;
  std::uint64_t offset = 0;
  std::uint64_t lineStart = 0;
  std::uint64_t lineCount = 0;

  static StructScopeItem read(ByteReader &reader) {
    return {reader.readPackedUInt(), reader.readPackedUInt(), reader.readPackedUInt(),
            reader.readPackedUInt(), reader.readPackedUInt()};
  }
};

class StructScopesParser : public BaseParser, public DebugTable {
public:
  void parse(DcuParser &reader) override;
  // The table's header line, then "type: variable offset lineStart lineCount" per item.
  void writeLines(const LineSink &sink) const override;
  // Numbers only: no line holds a "}".
  std::optional<Shape> knownShape() const override { return Shape{1 + items.size(), false}; }
  DcuStringArray text() const override { return tableText(); }

  PackedItems<StructScopeItem> items;
};

} // namespace unitrev
