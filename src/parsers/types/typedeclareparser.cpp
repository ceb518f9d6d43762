#include "parsers/types/typedeclareparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/optionalbyte.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kMarker = 0x6B;

} // namespace

void TypeDeclareParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  // Any other byte is the next record's tag.
  takeOptionalByte(reader, kMarker);
}

DcuStringArray TypeDeclareParser::text() const {
  DcuStringArray lines(ContentType::Type);
  if (scoped)
    lines.addLine("{$SCOPEDENUMS ON}");
  lines.addLine(fmt::format("{} = {};", name, reader().typeDefinition(typeIndex)));
  if (scoped)
    lines.addLine("{$SCOPEDENUMS OFF}");
  return lines;
}

void TypeDeclareParser::claimCodeBlock(std::uint64_t &offset) {
  auto *definition = dynamic_cast<TypeDefineParser *>(reader().typeAt(typeIndex));
  if (definition == nullptr)
    return;
  definition->data = reader().codeBlockPiece(offset, definition->dataSize, name);
  definition->dataOffset = offset;
  offset += definition->dataSize;
}

} // namespace unitrev
