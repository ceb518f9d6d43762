#include "parsers/debug/debugtable.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace unitrev {
namespace {

using Lines = std::vector<std::string>;

// A table of the given lines, of known shape or measured by a pass over its lines.
class ListTable final : public DebugTable {
public:
  ListTable(Lines lines, bool known) : lines_(std::move(lines)), known_(known) {}
  void writeLines(const LineSink &sink) const override {
    ++passes;
    for (const std::string &line : lines_)
      sink(line);
  }
  std::optional<Shape> knownShape() const override {
    if (!known_)
      return std::nullopt;
    Shape shape{lines_.size(), false};
    for (const std::string &line : lines_)
      shape.holdsBrace = shape.holdsBrace || holdsBrace(line);
    return shape;
  }
  mutable int passes = 0;

private:
  Lines lines_;
  bool known_;
};

// A header and count entries; the last one holds text of its own.
Lines tableLines(std::size_t count, const std::string &last) {
  Lines lines{"Table(Index Name)"};
  for (std::size_t i = 1; i <= count; ++i)
    lines.push_back(std::to_string(i) + " " + (i == count ? last : "Name"));
  return lines;
}

struct TableCase {
  const char *what;
  Lines lines;
  // The passes over the lines when the shape is not known.
  int passes;
};

// The table written as it is made must read as the whole table made into a comment block:
// a "}" anywhere, also in the last line of a table too large to hold, makes it (* *), and a
// "*)" in it is broken up.
const TableCase kCases[] = {
    {"header alone: a one-line comment", {"Table(Index Name)"}, 1},
    {"no brace", tableLines(3, "Last"), 1},
    {"brace in the last line", tableLines(3, "{Unit}Last*)"), 1},
    {"too large to hold, no brace", tableLines(8000, "Last"), 2},
    {"too large to hold, brace in the last line", tableLines(8000, "{Unit}Last*)"), 2},
};

TEST(DebugTableTest, WrittenAsMadeReadsAsTheWholeTable) {
  for (const TableCase &c : kCases)
    for (const bool known : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (known ? ", known shape" : ", measured"));
      const ListTable table(c.lines, known);
      DcuStringArray whole;
      whole.addCommentBlock(table.tableText());
      table.passes = 0;
      DcuStringArray written;
      table.addAsComment(written);
      EXPECT_EQ(written.toString(), whole.toString());
      EXPECT_EQ(table.passes, known ? 1 : c.passes);
    }
}

} // namespace
} // namespace unitrev
