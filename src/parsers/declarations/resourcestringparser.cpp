/*
 * Reads a resourcestring like a variable, then finds its text in a separate constant record by
 * counting symbol numbers upward from its own. The search runs only when the text is asked for,
 * because that constant is read after this record. Claiming the code block is a separate step that
 * sets the data offset shown in debug text.
 */
#include "parsers/declarations/resourcestringparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>
#include <string_view>

#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/constdeclareparser.hpp"
#include "text/codepage.hpp"

namespace unitrev {
namespace {

constexpr std::string_view kTextName = ".";

} // namespace

void ResourceStringParser::parse(DcuParser &reader) {
  VariableDeclareParser::parse(reader);
  symbolNumber = reader.symbolNumber(this);
}

const ConstDeclareParser *ResourceStringParser::textRecord() const {
  const SymbolTable &symbols = reader().symbols;
  // Zero means that no number was kept, so there is no place to start from.
  if (symbolNumber == 0)
    return nullptr;
  // The first record after this one that is not an additional record; a hole ends the search.
  for (std::uint64_t n = symbolNumber + 1; n != 0; ++n) {
    const BaseParser *record = symbols.find(n);
    if (dynamic_cast<const AdditionalParser *>(record) != nullptr)
      continue;
    // A missing record is null and fails both casts, which ends the search with nullptr.
    const auto *constant = dynamic_cast<const ConstDeclareParser *>(record);
    return constant != nullptr && constant->name == kTextName ? constant : nullptr;
  }
  return nullptr;
}

void ResourceStringParser::claimCodeBlock(std::uint64_t &offset) {
  dataOffset = offset;
  // Called for its bounds check alone; offset moves on only when the piece fits.
  reader().codeBlockPiece(offset, codeBlockSize(), name); // fails past the block's end
  offset += codeBlockSize();
}

std::optional<std::string> ResourceStringParser::value() const {
  const ConstDeclareParser *constant = textRecord();
  if (constant == nullptr)
    return std::nullopt;
  const ByteView bytes = constant->valueBytes;
  // Six bytes are the least possible: a 4-byte length and a 2-byte terminator around an empty
  // text.
  if (bytes.size() < 6)
    return std::nullopt;
  // The top byte is widened before the shift; as an int, a value from 0x80 up would turn negative
  // and spread into the upper 32 bits.
  const std::uint64_t units = static_cast<std::uint64_t>(bytes[0]) | bytes[1] << 8 |
                              bytes[2] << 16 | static_cast<std::uint64_t>(bytes[3]) << 24;
  // The length must account for every byte: two units need 2 * 2 + 6 = 10 bytes, the last two of
  // them zero.
  if (units * 2 + 6 != bytes.size() || bytes[bytes.size() - 2] != 0 || bytes.back() != 0)
    return std::nullopt;
  const std::string_view text(reinterpret_cast<const char *>(bytes.data()) + 4, units * 2);
  return utf16ToUtf8(text);
}

DcuStringArray ResourceStringParser::text() const {
  DcuStringArray lines;
  const bool debug = reader().settings().debug;
  const std::string fields = fmt::format(
      "{}, data offset: ${:X}", debugFields(static_cast<std::uint64_t>(offset)), dataOffset);
  const std::optional<std::string> content = value();
  if (!content) {
    lines.addLineComment(
        debug ? fmt::format(FMT_COMPILE("resourcestring {} without text; {}"), name, fields)
              : fmt::format(FMT_COMPILE("resourcestring {} without text"), name));
    return lines;
  }
  lines.setContentType(ContentType::ResourceString);
  const std::string literal = pascalLiteral(*content);
  lines.addLine(debug ? fmt::format(FMT_COMPILE("{} = {}; // {}"), name, literal, fields)
                      : fmt::format(FMT_COMPILE("{} = {};"), name, literal));
  return lines;
}

} // namespace unitrev
