// Local-variable table (tag 0x94): where each local symbol lives in its routine's frame.
// Layout after the tag byte: pu count, then count items of pu symbolIndex (counted from 1),
// pu offset and ps stackFrame.
#pragma once

#include <cstdint>

#include "parsers/debug/debugtable.hpp"
#include "parsers/debug/packeditems.hpp"
#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

struct LocalVariableItem {
  std::uint64_t symbolIndex = 0;
  std::uint64_t offset = 0;
  std::int64_t stackFrame = 0;

  static LocalVariableItem read(ByteReader &reader) {
    return {reader.readPackedUInt(), reader.readPackedUInt(), reader.readPackedInt()};
  }
};

class LocalVariablesParser : public BaseParser, public DebugTable {
public:
  void parse(DcuParser &reader) override;
  // The table's header line, then "index name offset stackFrame" per item.
  void writeLines(const LineSink &sink) const override;
  std::optional<Shape> knownShape() const override;
  DcuStringArray text() const override { return tableText(); }

  PackedItems<LocalVariableItem> items;
};

} // namespace unitrev
