#include "text/dcustringarray.hpp"

#include <ostream>

#include "driver/common.hpp"
#include "text/pascalcomment.hpp"

namespace unitrev {
namespace {

bool isWhiteSpace(char32_t c) {
  switch (c) {
  case 0x20:
  case 0x09:
  case 0x0A:
  case 0x0B:
  case 0x0C:
  case 0x0D:
  case 0x85:
  case 0xA0:
  case 0x1680:
  case 0x180E:
  case 0x2028:
  case 0x2029:
  case 0x202F:
  case 0x205F:
  case 0x3000:
    return true;
  default:
    return c >= 0x2000 && c <= 0x200A;
  }
}

[[noreturn]] void invalidUtf8() {
  throw EncodingException("Invalid UTF-8 text at the end of a line.");
}

// Length of the UTF-8 sequence that a lead byte announces, 0 for a byte that cannot lead.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80)
    return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  if (lead >= 0xF0 && lead <= 0xF4)
    return 4;
  return 0;
}

char32_t decodeAt(std::string_view text, std::size_t start, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[start]);
  if (length == 1)
    return lead;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[start + i]);
    if ((next & 0xC0) != 0x80)
      invalidUtf8();
    value = (value << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    invalidUtf8();
  return value;
}

// An ASCII character other than white space: it starts or ends a text as it is.
bool isPlainAscii(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte < 0x80;
}

// Bytes of leading white space.
std::size_t leadingWhiteSpace(std::string_view text) {
  if (!text.empty() && isPlainAscii(text.front()))
    return 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[pos]));
    if (length == 0 || length > text.size() - pos)
      invalidUtf8();
    if (!isWhiteSpace(decodeAt(text, pos, length)))
      break;
    pos += length;
  }
  return pos;
}

// Length of the text without its trailing white space.
std::size_t withoutTrailingWhiteSpace(std::string_view text) {
  if (!text.empty() && isPlainAscii(text.back()))
    return text.size();
  std::size_t end = text.size();
  while (end > 0) {
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
      --start;
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[start]));
    if (length != end - start)
      invalidUtf8();
    if (!isWhiteSpace(decodeAt(text, start, length)))
      break;
    end = start;
  }
  return end;
}

const char *headingOf(ContentType type) {
  switch (type) {
  case ContentType::Const:
    return "const";
  case ContentType::Type:
    return "type";
  case ContentType::Var:
    return "var";
  case ContentType::ResourceString:
    return "resourcestring";
  case ContentType::ThreadVar:
    return "threadvar";
  default:
    return nullptr;
  }
}

// The lines of a comment block: one as a one-line comment, several between lines of the
// delimiters.
template <class Lines>
void addCommentLines(DcuStringArray &target, const Lines &lines, std::size_t count,
                     const PascalComment &comment, int indent) {
  if (count == 0)
    return;
  if (count == 1) {
    target.addComment(*lines.begin(), indent);
    return;
  }
  target.addLine(comment.open(), indent);
  for (std::string_view line : lines)
    target.addLine(comment.body(line), indent);
  target.addLine(comment.close(), indent);
}

} // namespace

std::string_view rightTrim(std::string_view text) {
  return text.substr(0, withoutTrailingWhiteSpace(text));
}

std::string_view trim(std::string_view text) {
  const std::string_view right = rightTrim(text);
  return right.substr(leadingWhiteSpace(right));
}

std::string DcuStringArray::toString() const {
  return text_.empty() ? std::string() : text_.substr(0, text_.size() - 1);
}

std::string DcuStringArray::toString(std::string_view separator) const {
  std::string result;
  result.reserve(text_.size() + lineCount() * separator.size());
  for (std::size_t i = 0; i < lineCount(); ++i) {
    if (i > 0)
      result += separator;
    result += line(i);
  }
  return result;
}

const std::vector<std::string> &DcuStringArray::lines() const {
  // Filled in place, so that a caller's iterators from an earlier call stay valid.
  copy_.resize(lineCount());
  for (std::size_t i = 0; i < lineCount(); ++i)
    copy_[i].assign(line(i));
  return copy_;
}

std::string_view DcuStringArray::line(std::size_t index) const {
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
  return std::string_view(text_).substr(starts_[index], end - 1 - starts_[index]);
}

void DcuStringArray::addLine(std::string_view text, int indent) {
  const std::string_view right = rightTrim(text);
  if (right.empty()) {
    addBlankLine();
    return;
  }
  // The text ends in a character other than white space; its start must be valid UTF-8 too.
  (void)leadingWhiteSpace(right);
  pushLine(right, indent);
}

void DcuStringArray::addLines(const DcuStringArray &other, int indent) {
  // The lines of a builder are trimmed already, and the empty ones are its blank lines.
  for (const std::string_view text : other.lineViews()) {
    if (text.empty())
      addBlankLine();
    else
      pushLine(text, indent);
  }
}

void DcuStringArray::pushLine(std::string_view line, int indent, std::string_view prefix) {
  if (parent_ != nullptr) {
    if (!started_)
      startInParent();
    parent_->pushLine(line, parentIndent_ + indent, prefix);
    return;
  }
  if (sink_ != nullptr && lineCount() >= kStreamBatch)
    flushToSink();
  if (starts_.capacity() == 0) {
    // Room for a declaration of a few lines at once: most builders hold one declaration and
    // live briefly, and growing them step by step was a good part of all allocations.
    starts_.reserve(kFirstLines);
    text_.reserve(kFirstBytes);
  }
  starts_.push_back(text_.size());
  if (!line.empty() && indent > 0)
    text_.append(2 * static_cast<std::size_t>(indent), ' ');
  text_ += prefix;
  text_ += line;
  text_ += '\n';
}

void DcuStringArray::flushToSink() {
  const std::size_t last = starts_.back();
  sink_->write(text_.data(), static_cast<std::streamsize>(last));
  text_.erase(0, last);
  starts_.assign(1, 0);
}

void DcuStringArray::finish() {
  if (sink_ != nullptr)
    *sink_ << toString();
  text_.clear();
  starts_.clear();
  sink_ = nullptr;
}

bool DcuStringArray::lastLineBlank() const {
  if (parent_ != nullptr)
    return !started_ || parent_->lastLineBlank();
  return starts_.empty() || line(starts_.size() - 1).empty();
}

void DcuStringArray::addBlankLine() {
  if (lastLineBlank())
    return;
  pushLine({}, 0);
}

void DcuStringArray::addLineComment(std::string_view text, int indent) {
  const std::string_view body = trim(text);
  if (body.empty())
    return;
  pushLine(body, indent, "// ");
}

void DcuStringArray::addComment(std::string_view text, int indent) {
  const std::string_view body = trim(text);
  if (body.empty())
    return;
  addLine(PascalComment::around(body), indent);
}

void DcuStringArray::addCommentBlock(const std::vector<std::string> &lines, int indent) {
  addCommentLines(*this, lines, lines.size(), PascalComment(lines), indent);
}

void DcuStringArray::addCommentBlock(const DcuStringArray &other) {
  // The comment's form depends on whether any line holds a "}", which the whole text tells.
  const PascalComment comment(other.text_);
  if (other.lineCount() < 2) {
    addCommentLines(*this, other.lineViews(), other.lineCount(), comment, 0);
    return;
  }
  addLine(comment.open());
  // The lines of a builder are trimmed already, and between braces they stand as they are.
  for (const std::string_view text : other.lineViews()) {
    if (text.empty())
      addBlankLine();
    else if (comment.keeps(text))
      pushLine(text, 0);
    else
      pushLine(comment.body(text), 0);
  }
  addLine(comment.close());
}

int DcuStringArray::openSection(ContentType type, int indent) {
  if (type != lastContentType_ || type == ContentType::Function)
    addBlankLine();
  const char *heading = headingOf(type);
  if (heading != nullptr && type != lastContentType_)
    addLine(heading, indent);
  lastContentType_ = type;
  return heading != nullptr ? indent + 1 : indent;
}

void DcuStringArray::startInParent() {
  started_ = true;
  parentIndent_ = parent_->openSection(contentType_, parentIndent_);
}

void DcuStringArray::addSection(const DcuStringArray &other, int indent) {
  if (other.starts_.empty())
    return;
  addLines(other, openSection(other.contentType_, indent));
}

} // namespace unitrev
