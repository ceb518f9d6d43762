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

// Bytes of leading white space.
std::size_t leadingWhiteSpace(std::string_view text) {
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

} // namespace

std::string_view rightTrim(std::string_view text) {
  return text.substr(0, withoutTrailingWhiteSpace(text));
}

std::string_view trim(std::string_view text) {
  const std::string_view right = rightTrim(text);
  return right.substr(leadingWhiteSpace(right));
}

std::string DcuStringArray::toString(std::string_view separator) const {
  std::string result;
  std::size_t total = 0;
  for (const auto &line : lines_)
    total += line.size() + separator.size();
  result.reserve(total);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0)
      result += separator;
    result += lines_[i];
  }
  return result;
}

void DcuStringArray::addLine(std::string_view text, int indent) {
  const std::string_view right = rightTrim(text);
  if (leadingWhiteSpace(right) == right.size()) {
    addBlankLine();
    return;
  }
  std::string line;
  const std::size_t spaces = indent > 0 ? 2 * static_cast<std::size_t>(indent) : 0;
  line.reserve(spaces + right.size());
  line.append(spaces, ' ');
  line += right;
  pushLine(std::move(line));
}

void DcuStringArray::pushLine(std::string line) {
  if (sink_ != nullptr && lines_.size() >= kStreamBatch) {
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i)
      *sink_ << lines_[i] << '\n';
    lines_.erase(lines_.begin(), lines_.end() - 1);
  }
  lines_.push_back(std::move(line));
}

void DcuStringArray::finish() {
  if (sink_ != nullptr)
    *sink_ << toString();
  lines_.clear();
  sink_ = nullptr;
}

void DcuStringArray::addBlankLine() {
  if (lines_.empty() || lines_.back().empty())
    return;
  pushLine(std::string());
}

void DcuStringArray::addLineComment(std::string_view text, int indent) {
  const std::string_view body = trim(text);
  if (body.empty())
    return;
  std::string line = "// ";
  line += body;
  addLine(line, indent);
}

void DcuStringArray::addComment(std::string_view text, int indent) {
  const std::string_view body = trim(text);
  if (body.empty())
    return;
  addLine(PascalComment::around(body), indent);
}

void DcuStringArray::addCommentBlock(const std::vector<std::string> &lines, int indent) {
  if (lines.empty())
    return;
  if (lines.size() == 1) {
    addComment(lines.front(), indent);
    return;
  }
  const PascalComment comment(lines);
  addLine(comment.open(), indent);
  for (const auto &line : lines)
    addLine(comment.body(line), indent);
  addLine(comment.close(), indent);
}

void DcuStringArray::addSection(const DcuStringArray &other, int indent) {
  if (other.lines_.empty())
    return;
  const ContentType type = other.contentType_;
  if (type != lastContentType_ || type == ContentType::Function)
    addBlankLine();
  const char *heading = headingOf(type);
  if (heading != nullptr && type != lastContentType_)
    addLine(heading, indent);
  const int level = heading != nullptr ? indent + 1 : indent;
  for (const auto &line : other.lines_)
    addLine(line, level);
  lastContentType_ = type;
}

} // namespace unitrev
