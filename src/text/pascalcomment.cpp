#include "text/pascalcomment.hpp"

namespace unitrev {

PascalComment::PascalComment(const std::vector<std::string> &texts) {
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

std::string PascalComment::body(std::string_view text) const {
  if (braces_)
    return std::string(text);
  std::string result;
  for (std::size_t at = text.find("*)"); at != std::string_view::npos; at = text.find("*)")) {
    result += text.substr(0, at + 1);
    result += ' ';
    text.remove_prefix(at + 1);
  }
  result += text;
  return result;
}

} // namespace unitrev
