#include "parsers/types/rangedefineparser.hpp"

#include <cstdint>
#include <fmt/compile.h>
#include <fmt/format.h>

#include "text/codepage.hpp"

namespace unitrev {
namespace {

// A character bound is one UTF-16 code unit, whichever the kind of characters: one-byte
// bounds are taken as the code point of the same number, without a code page. A surrogate
// cannot be encoded and fails the conversion.
std::string characterLiteral(std::int64_t bound) {
  std::string text;
  appendUtf8(text, static_cast<std::uint16_t>(bound));
  return pascalLiteral(text);
}

} // namespace

void RangeDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  extra1 = reader.readPackedUInt();
  low = reader.readPackedInt();
  high = reader.readPackedInt();
  extra2 = reader.readPackedUInt();
}

std::string RangeDefineParser::definitionText() const {
  if (rangeType == RangeType::Integer) {
    if (low == INT32_MIN && high == INT32_MAX)
      return "Integer";
    return fmt::format(FMT_COMPILE("{} .. {}"), low, high);
  }
  // The full ranges are named by their size alone, so either tag may give either name.
  if (low == 0 && high == 0xFFFF)
    return "WideChar";
  if (low == 0 && high == 0xFF)
    return "AnsiChar";
  return fmt::format(FMT_COMPILE("{} .. {}"), characterLiteral(low), characterLiteral(high));
}

} // namespace unitrev
