/*
 * Recognises a string literal from the code bytes alone and turns its text into UTF-8. Both
 * lookups end in at(), which gives a literal only once header, bounds and terminator agree; utf8()
 * relies on that and must get the same code view.
 */
#include "parsers/code/stringliteral.hpp"

#include "text/codepage.hpp"

namespace unitrev {
namespace {

constexpr std::uint32_t kConstantReference = 0xFFFFFFFF;
// A code page a header can hold that names none: the default one stands for it.
constexpr std::uint16_t kNoCodePage = 0xFFFF;

std::uint32_t littleEndian(ByteView bytes, std::uint64_t offset, unsigned size) {
  std::uint32_t value = 0;
  for (unsigned i = 0; i < size; ++i)
    value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return value;
}

} // namespace

std::optional<StringLiteral> StringLiteral::at(ByteView code, std::uint64_t offset) {
  if (offset > code.size() || code.size() - offset < kHeaderSize)
    return std::nullopt;
  const auto codePage = static_cast<std::uint16_t>(littleEndian(code, offset, 2));
  const auto elementSize = static_cast<std::uint16_t>(littleEndian(code, offset + 2, 2));
  const std::uint32_t references = littleEndian(code, offset + 4, 4);
  const std::uint32_t length = littleEndian(code, offset + 8, 4);
  if ((elementSize != 1 && elementSize != 2) || references != kConstantReference || length == 0)
    return std::nullopt;
  // A wide literal is UTF-16 (code page 1200), a byte literal never is.
  if ((elementSize == 2) != (codePage == CodePage::kUtf16Le))
    return std::nullopt;
  const std::uint64_t room = code.size() - offset - kHeaderSize;
  // Widened to 64 bits before the addition, so a length of 0xFFFFFFFF cannot wrap to 0. Three wide
  // characters need (3 + 1) * 2 = 8 bytes.
  const std::uint64_t size = (std::uint64_t{length} + 1) * elementSize;
  if (size > room)
    return std::nullopt;
  const StringLiteral literal(offset, codePage, elementSize, length);
  // Both bytes of a wide terminator must be zero: for three wide characters with the header at 0,
  // bytes 18 and 19.
  for (std::uint64_t i = literal.textOffset() + literal.textSize(); i < literal.end(); ++i)
    if (code[i] != 0)
      return std::nullopt;
  return literal;
}

std::optional<StringLiteral> StringLiteral::withTextAt(ByteView code, std::uint64_t offset) {
  // A smaller offset has no room for a header before it, and the subtraction would wrap.
  if (offset < kHeaderSize)
    return std::nullopt;
  return at(code, offset - kHeaderSize);
}

std::optional<std::string> StringLiteral::utf8(ByteView code, std::uint32_t defaultCodePage) const {
  const std::string_view bytes(reinterpret_cast<const char *>(code.data() + textOffset()),
                               textSize());
  // The converters refuse what is no text; the listing then shows the bytes alone.
  try {
    if (isWide())
      return utf16ToUtf8(bytes);
    const std::uint32_t from =
        codePage_ == 0 || codePage_ == kNoCodePage ? defaultCodePage : codePage_;
    // Still 0 only when the caller's default is 0 too; kDefaultAnsi then decides.
    return CodePage::convert(from == 0 ? CodePage::kDefaultAnsi : from, CodePage::kUtf8, bytes);
  } catch (const DcuException &) {
    return std::nullopt;
  }
}

} // namespace unitrev
