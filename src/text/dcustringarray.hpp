// The section text builder: collects output lines and owns their layout (two spaces per
// indentation level, no trailing white space, never a blank first line or two blank lines
// in a row, and one const/type/var heading over consecutive declarations of one kind).
#pragma once

#include <cstddef>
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
  // A builder whose lines go straight into parent, as parent.addSection(builder, indent)
  // would put them there once the builder were complete: a routine's text can be passed on
  // while it is made. Nothing else may write to parent while this builder is in use; its
  // own lines() stay empty.
  DcuStringArray(DcuStringArray &parent, ContentType type, int indent)
      : contentType_(type), parent_(&parent), parentIndent_(indent) {}

  // The lines of a builder, as views into it that stay valid until it changes.
  class LineRange {
  public:
    class const_iterator {
    public:
      using value_type = std::string_view;
      using difference_type = std::ptrdiff_t;
      const_iterator(const DcuStringArray &text, std::size_t index) : text_(&text), index_(index) {}
      std::string_view operator*() const { return text_->line(index_); }
      const_iterator &operator++() {
        ++index_;
        return *this;
      }
      bool operator==(const const_iterator &other) const { return index_ == other.index_; }

    private:
      const DcuStringArray *text_;
      std::size_t index_;
    };
    using iterator = const_iterator;
    explicit LineRange(const DcuStringArray &text) : text_(text) {}
    const_iterator begin() const { return {text_, 0}; }
    const_iterator end() const { return {text_, text_.lineCount()}; }

  private:
    const DcuStringArray &text_;
  };

  // The lines joined with a single line feed.
  std::string toString() const;
  std::string toString(std::string_view separator) const;

  // Adds one line, right-trimmed and indented by two spaces per level; a blank text adds
  // a blank line instead.
  void addLine(std::string_view text, int indent = 0);
  // Each line of other by addLine, indented by indent levels more.
  void addLines(const DcuStringArray &other, int indent = 0);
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
  void addCommentBlock(const DcuStringArray &other);

  // A copy of the lines, kept (at the same place on each call) until the builder changes;
  // lineViews() reads them without one.
  const std::vector<std::string> &lines() const;
  LineRange lineViews() const { return LineRange(*this); }
  std::size_t lineCount() const { return starts_.size(); }
  std::string_view line(std::size_t index) const;
  bool empty() const { return starts_.empty() && !started_; }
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
  // The room a builder takes with its first line.
  static constexpr std::size_t kFirstLines = 8;
  static constexpr std::size_t kFirstBytes = 512;
  // Appends a line that is already trimmed (or empty: a blank line) after indent levels of
  // spaces; a prefix ("// ") goes between them.
  void pushLine(std::string_view line, int indent, std::string_view prefix = {});
  bool lastLineBlank() const;
  // Writes the lines but the last to the sink.
  void flushToSink();
  // The blank line and heading that start a section of type at indent, as the group
  // before needs them; returns the level of the section's lines.
  int openSection(ContentType type, int indent);
  // A builder of parent: sets its section up before the first line.
  void startInParent();

  std::ostream *sink_ = nullptr;
  ContentType contentType_ = ContentType::None;
  ContentType lastContentType_ = ContentType::None;
  // Every line followed by a line feed, and where each line starts.
  std::string text_;
  std::vector<std::size_t> starts_;
  DcuStringArray *parent_ = nullptr;
  // The level of this builder's lines in parent, once its section has started there.
  int parentIndent_ = 0;
  bool started_ = false;
  mutable std::vector<std::string> copy_;
};

// Removes Unicode white space at both ends (trim) or at the end only (rightTrim). A text
// whose first or last character is not valid UTF-8 raises an EncodingException.
std::string_view trim(std::string_view text);
std::string_view rightTrim(std::string_view text);

} // namespace unitrev
