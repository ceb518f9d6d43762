#include "text/codepage.hpp"

#include <fmt/format.h>

#include "driver/common.hpp"

namespace unitrev {

std::string CodePage::convert(std::uint32_t from, std::uint32_t to, std::string_view bytes) {
  // TODO: iconv-based conversion.
  if (bytes.empty() || from == to)
    return std::string(bytes);
  throw DcuException(fmt::format("CodePage.convert from: {} to {}", from, to));
}

void appendUtf8(std::string &out, char32_t codePoint) { out += static_cast<char>(codePoint); }

std::string utf16ToUtf8(std::string_view littleEndianBytes) { return std::string(littleEndianBytes); }

} // namespace unitrev
