// Conversion of byte strings in a Windows code page to UTF-8 (through iconv, with Windows code
// page numbers), and the UTF-16 and code point encoders that the value texts need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace unitrev {

class CodePage {
public:
  static constexpr std::uint32_t kUtf8 = 65001;
  static constexpr std::uint32_t kUtf16Le = 1200;
  // What code page 0 (the platform's ANSI code page) stands for on a platform without one.
  static constexpr std::uint32_t kDefaultAnsi = 1252;

  // The bytes converted from code page `from` to code page `to` (the program always asks
  // for UTF-8), as Windows converts them without a default character. An unknown code page,
  // bytes without a mapping or an incomplete sequence fail with the DcuException
  // "CodePage.convert from: %d to %d".
  static std::string convert(std::uint32_t from, std::uint32_t to, std::string_view bytes);
};

// Appends a code point as UTF-8; surrogates and values above 0x10FFFF raise an
// EncodingException.
void appendUtf8(std::string &out, char32_t codePoint);

// UTF-16 little-endian bytes as UTF-8. An odd byte count or an unpaired surrogate raises an
// EncodingException.
std::string utf16ToUtf8(std::string_view littleEndianBytes);

} // namespace unitrev
