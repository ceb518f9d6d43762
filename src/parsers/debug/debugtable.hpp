// A table of the debug text (fixups, code lines, symbols, types, ...), made line by line as
// it is written into the unit's text: a unit of a few MiB has hundreds of thousands of
// entries, and their lines are never held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "text/dcustringarray.hpp"

namespace unitrev {

class DebugTable {
public:
  // Takes each line of the table as it is made; the view is valid during the call only.
  using LineSink = std::function<void(std::string_view line)>;

  // What decides the form of the table's comment block before its first line is written:
  // a single line becomes a one-line comment, and a "}" in any line makes it (* *).
  struct Shape {
    std::size_t lineCount = 0;
    bool holdsBrace = false;
  };

  // The header line, then a line per entry.
  virtual void writeLines(const LineSink &sink) const = 0;
  // Tables that can tell their shape from their entries, without making their lines, say so;
  // the others are measured by a pass over the lines.
  virtual std::optional<Shape> knownShape() const { return std::nullopt; }
  Shape shape() const;

  // The table as a comment block of text. A table of known shape is written as it is made;
  // another is held while its lines are few, and made again when they are not.
  void addAsComment(DcuStringArray &text) const;
  void addAsComment(DcuStringArray &text, const Shape &form) const;
  // The lines collected: the text() of a table's record.
  DcuStringArray tableText() const;

protected:
  ~DebugTable() = default;
};

// True when the text holds a "}".
inline bool holdsBrace(std::string_view text) { return text.find('}') != std::string_view::npos; }

// The shape of a table of a header line and one line per item, whose only text that may hold a
// "}" is the name of the item's symbol (symbolOf(item)) in the unit.
template <class Unit, class Items, class SymbolOf>
DebugTable::Shape symbolNamedShape(const Unit &unit, const Items &items, SymbolOf symbolOf) {
  DebugTable::Shape shape{1 + items.size(), false};
  for (const auto &item : items)
    if (holdsBrace(unit.symbolName(symbolOf(item)))) {
      shape.holdsBrace = true;
      break;
    }
  return shape;
}

} // namespace unitrev
