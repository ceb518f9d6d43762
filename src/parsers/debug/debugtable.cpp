#include "parsers/debug/debugtable.hpp"

#include "text/pascalcomment.hpp"

namespace unitrev {

DebugTable::Shape DebugTable::shape() const {
  Shape shape;
  writeLines([&shape](std::string_view line) {
    ++shape.lineCount;
    shape.holdsBrace = shape.holdsBrace || holdsBrace(line);
  });
  return shape;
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
