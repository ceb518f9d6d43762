#include "parsers/debug/debugtable.hpp"

#include "text/pascalcomment.hpp"

namespace unitrev {

namespace {

// The text of a table held while it is made, at most: the lines of a small table are made once.
constexpr std::size_t kHeldBytes = 64 * 1024;

} // namespace

DebugTable::Shape DebugTable::shape() const {
  if (const std::optional<Shape> known = knownShape())
    return *known;
  Shape shape;
  writeLines([&shape](std::string_view line) {
    ++shape.lineCount;
    shape.holdsBrace = shape.holdsBrace || holdsBrace(line);
  });
  return shape;
}

void DebugTable::addAsComment(DcuStringArray &text) const {
  if (const std::optional<Shape> known = knownShape()) {
    addAsComment(text, *known);
    return;
  }
  DcuStringArray held;
  std::size_t heldBytes = 0;
  bool whole = true;
  Shape form;
  writeLines([&](std::string_view line) {
    ++form.lineCount;
    form.holdsBrace = form.holdsBrace || holdsBrace(line);
    heldBytes += line.size();
    whole = whole && heldBytes <= kHeldBytes;
    if (whole)
      held.addLine(line);
  });
  if (whole)
    text.addCommentBlock(held);
  else
    addAsComment(text, form);
}

void DebugTable::addAsComment(DcuStringArray &text, const Shape &form) const {
  if (form.lineCount == 0)
    return;
  if (form.lineCount == 1) {
    writeLines([&text](std::string_view line) { text.addComment(line); });
    return;
  }
  // A comment fits its text by whether the text holds a "}", which the shape told.
  const PascalComment comment(form.holdsBrace ? std::string_view("}") : std::string_view());
  text.addLine(comment.open());
  writeLines([&text, &comment](std::string_view line) { text.addLine(comment.body(line)); });
  text.addLine(comment.close());
}

DcuStringArray DebugTable::tableText() const {
  DcuStringArray lines;
  writeLines([&lines](std::string_view line) { lines.addLine(line); });
  return lines;
}

} // namespace unitrev
