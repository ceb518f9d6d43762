// The delimiters of a Pascal comment, chosen by what it holds. Pascal comments do not nest: the
// first "}" ends a { } comment and the first "*)" a (* *) one. A text that holds no "}" goes
// between braces; one that does goes between (* and *), and a "*)" inside it is broken up as
// "* )" so that the comment still ends where it should. So a comment may hold another one
// (debug fields inside a commented-out parameter, a GUID ['{...}'] of a commented type).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unitrev {

class PascalComment {
public:
  // The form that fits every one of the texts (the lines of one block comment).
  explicit PascalComment(const std::vector<std::string> &texts);
  explicit PascalComment(std::string_view text);

  // "{ text }" or "(* text *)".
  static std::string around(std::string_view text);

  std::string_view open() const { return braces_ ? "{" : "(*"; }
  std::string_view close() const { return braces_ ? "}" : "*)"; }
  // The text as it may stand inside this comment.
  std::string body(std::string_view text) const;
  // Whether body() gives the text unchanged: always between braces, else when it holds no "*)".
  bool keeps(std::string_view text) const {
    return braces_ || text.find("*)") == std::string_view::npos;
  }

private:
  bool braces_ = true;
};

} // namespace unitrev
