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
  // The text as it may stand inside this comment, read as a string_view while the text lives:
  // the text itself, unless a "*)" in it must be broken up. The lines of a debug table pass
  // through here one by one, and almost all of them stand as they are.
  class Body {
  public:
    operator std::string_view() const { return broken_ ? std::string_view(changed_) : kept_; }

  private:
    friend class PascalComment;
    std::string_view kept_;
    std::string changed_;
    bool broken_ = false;
  };
  Body body(std::string_view text) const;
  // Whether body() gives the text unchanged: always between braces, else when it holds no "*)".
  bool keeps(std::string_view text) const {
    return braces_ || text.find("*)") == std::string_view::npos;
  }

private:
  bool braces_ = true;
};

} // namespace unitrev
