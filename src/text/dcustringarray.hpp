// The section text builder: collects output lines and owns their layout (two spaces per
// indentation level, no trailing white space, never a blank first line or two blank lines
// in a row, and one const/type/var heading over consecutive declarations of one kind).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace unitrev {

enum class ContentType : std::uint32_t {
  None = 0,
  Const = 1,
  Function = 2,
  Type = 3,
  Var = 4,
  ResourceString = 5,
  ThreadVar = 6,
};

class DcuStringArray {
public:
  DcuStringArray() = default;
  explicit DcuStringArray(ContentType type) : contentType_(type) {}

  // The lines joined with a single line feed.
  std::string toString() const { return toString("\n"); }
  std::string toString(std::string_view separator) const;

  // Adds one line, right-trimmed and indented by two spaces per level; a blank text adds
  // a blank line instead.
  void addLine(std::string_view text, int indent = 0);
  // Merges another builder by its content type: blank lines between kinds and between
  // routines, a heading when a const, type or var group starts, its lines one level deeper.
  void addSection(const DcuStringArray &other, int indent = 0);
  void addBlankLine();
  // "// " and the trimmed text; nothing for a blank text.
  void addLineComment(std::string_view text, int indent = 0);
  // The trimmed text as a one-line comment ("{ text }", or "(* text *)" when it holds a "}");
  // nothing for a blank text.
  void addComment(std::string_view text, int indent = 0);
  // One string as a one-line comment, several between lines of the comment's delimiters.
  void addCommentBlock(const std::vector<std::string> &lines, int indent);
  void addCommentBlock(const DcuStringArray &other) { addCommentBlock(other.lines_, 0); }

  const std::vector<std::string> &lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }
  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType type) { contentType_ = type; }
  // Lets the unit text start a new group after the interface section.
  void setLastContentType(ContentType type) { lastContentType_ = type; }

  // From now on the lines go to out as they come instead of staying in memory, all but the
  // last (the blank-line rules look at it): a whole unit's text is many times the size of
  // the unit. finish() writes the rest; out then holds what toString() would have given.
  void streamTo(std::ostream &out) { sink_ = &out; }
  void finish();

private:
  // Lines kept before a streaming builder passes them on.
  static constexpr std::size_t kStreamBatch = 1024;
  void pushLine(std::string line);

  std::ostream *sink_ = nullptr;
  ContentType contentType_ = ContentType::None;
  ContentType lastContentType_ = ContentType::None;
  std::vector<std::string> lines_;
};

// Removes Unicode white space at both ends (trim) or at the end only (rightTrim). A text
// whose first or last character is not valid UTF-8 raises an EncodingException.
std::string_view trim(std::string_view text);
std::string_view rightTrim(std::string_view text);

} // namespace unitrev
