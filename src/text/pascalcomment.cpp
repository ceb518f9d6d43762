/*
 * Fixes the delimiters at construction, then fits each text to them, copying it only when a "*)"
 * must be split.
 */
#include "text/pascalcomment.hpp"

namespace unitrev {

PascalComment::PascalComment(const std::vector<std::string> &texts) {
  // A single "}" switches the whole block to (* *); an empty list keeps braces.
  for (const std::string &text : texts)
    if (text.find('}') != std::string::npos)
      braces_ = false;
}

PascalComment::PascalComment(std::string_view text)
    : braces_(text.find('}') == std::string_view::npos) {}

std::string PascalComment::around(std::string_view text) {
  const PascalComment comment(text);
  std::string result(comment.open());
  result += ' ';
  result += comment.body(text);
  result += ' ';
  result += comment.close();
  return result;
}

PascalComment::Body PascalComment::body(std::string_view text) const {
  Body body;
  if (keeps(text)) {
    body.kept_ = text;
    return body;
  }
  body.broken_ = true;
  for (std::size_t at = text.find("*)"); at != std::string_view::npos; at = text.find("*)")) {
    // Takes the "*" but leaves the ")" in text: "a*)b" gives "a*", a blank, then ")b".
    body.changed_ += text.substr(0, at + 1);
    body.changed_ += ' ';
    text.remove_prefix(at + 1);
  }
  body.changed_ += text;
  return body;
}

} // namespace unitrev
