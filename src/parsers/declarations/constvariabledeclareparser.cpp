#include "parsers/declarations/constvariabledeclareparser.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <string_view>

#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/declarations/valuedecoder.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint64_t kReferenceSize = 4;
// flag1 bit of typed constants whose data the program may change.
constexpr std::uint64_t kWritableDataFlag = 0x02;
// flag1 bit of the typed constants declared at unit level.
constexpr std::uint64_t kUnitLevelFlag = 0x10;
// flag1 bits of the symbols that a linked object file defines inside its own data.
constexpr std::uint64_t kLinkedDefinitionFlags = 0x30;

// The header between the 4-byte reference and the characters of a string constant: the long
// one holds code page (u16), element size (u16), reference count and length in elements
// (u32); the short one reference count and length in bytes; the wide one the length alone.
// The length is always the header's last word.
enum class StringHeader : std::uint8_t { None = 0, Wide = 4, Short = 8, Long = 12 };

StringHeader stringHeader(std::string_view definition, std::uint32_t version) {
  // An AnsiString type with a code page of its own is "AnsiString(65001)" (System's
  // UTF8String and RawByteString, a unit's `type AnsiString(932)`).
  if (definition.starts_with("AnsiString("))
    return StringHeader::Long;
  if (definition == "AnsiString")
    return isUnicodeVersion(version) ? StringHeader::Long : StringHeader::Short;
  if (definition == "UTF8String" || definition == "RawByteString" ||
      definition == "UnicodeString" || definition == "string")
    return StringHeader::Long;
  if (definition == "WideString")
    return StringHeader::Wide;
  return StringHeader::None;
}

std::uint64_t littleEndian(ByteView bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;)
    value = value << 8 | bytes[at + i];
  return value;
}

// Sizes of the values whose size the definition text alone gives.
std::uint32_t fixedSize(std::string_view definition, std::uint32_t version) {
  struct Fixed {
    std::string_view definition;
    std::uint32_t size;
  };
  static constexpr Fixed kFixed[] = {
      {"Byte", 1},       {"Int8", 1},          {"UInt8", 1},    {"ShortInt", 1}, {"Boolean", 1},
      {"ByteBool", 1},   {"AnsiChar", 1},      {"Word", 2},     {"Int16", 2},    {"UInt16", 2},
      {"SmallInt", 2},   {"WideChar", 2},      {"WordBool", 2}, {"Int32", 4},    {"Integer", 4},
      {"LongInt", 4},    {"UInt32", 4},        {"Cardinal", 4}, {"LongWord", 4}, {"NativeInt", 4},
      {"NativeUInt", 4}, {"Single", 4},        {"LongBool", 4}, {"Real48", 6},   {"Int64", 8},
      {"UInt64", 8},     {"Comp", 8},          {"Real", 8},     {"Double", 8},   {"Currency", 8},
      {"Extended", 10},  {"ShortString", 256},
  };
  if (definition == "Char")
    return isUnicodeVersion(version) ? 2 : 1;
  for (const Fixed &fixed : kFixed)
    if (fixed.definition == definition)
      return fixed.size;
  return 0;
}

bool isCharPointer(std::string_view definition) {
  return definition == "PChar" || definition == "PAnsiChar" || definition == "PWideChar";
}

} // namespace

ByteView ConstVariableDeclareParser::dataPiece(std::uint64_t size) const {
  return reader().codeBlockPiece(dataStart(), size, name);
}

std::uint64_t ConstVariableDeclareParser::dataStart() const {
  return placed_ ? dataStart_ : static_cast<std::uint64_t>(offset);
}

std::uint64_t ConstVariableDeclareParser::inferSize(std::string_view definition) const {
  const DcuParser &unit = reader();
  if (const std::uint32_t size = fixedSize(definition, unit.version); size != 0)
    return size;
  if (const std::uint32_t size = knownImportSize(definition); size != 0)
    return size;
  if (const StringHeader header = stringHeader(definition, unit.version);
      header != StringHeader::None) {
    // A nil reference is the empty string, which has no header and no characters.
    if (littleEndian(dataPiece(kReferenceSize), 0, kReferenceSize) == 0)
      return kReferenceSize;
    const std::size_t headerSize = static_cast<std::size_t>(header);
    const ByteView words = dataPiece(kReferenceSize + headerSize);
    std::uint64_t count = littleEndian(words, kReferenceSize + headerSize - 4, 4);
    if (header == StringHeader::Long)
      count *= littleEndian(words, kReferenceSize + 2, 2);
    // The characters and at least one zero byte, padded to a multiple of 4.
    return kReferenceSize + headerSize + (count / 4 + 1) * 4;
  }
  const std::uint64_t extraSize = additional != nullptr ? additional->extraSize() : 0;
  if (isCharPointer(definition))
    return additional != nullptr ? kReferenceSize + extraSize : 0;
  // A type of another unit tells no size: the extra bytes alone are not the whole value.
  const auto *type = dynamic_cast<const TypeDefineParser *>(unit.typeAt(typeIndex));
  return type != nullptr ? type->size + extraSize : 0;
}

std::uint32_t ConstVariableDeclareParser::dataSize() const {
  if (dataSize_ != 0)
    return dataSize_;
  const std::string definition = reader().typeDefinition(typeIndex);
  std::uint64_t size = inferSize(definition);
  sizeFromRoom_ = size == 0;
  if (size == 0)
    size = room_;
  if (size == 0)
    throw DcuException(fmt::format("Can't infer const variable '{}' size.", definition));
  // The whole value must lie in the block, so the walk and the text never pass its end.
  dataPiece(size);
  dataSize_ = static_cast<std::uint32_t>(size);
  return dataSize_;
}

void ConstVariableDeclareParser::measureCodeBlock(std::uint64_t &end) {
  if (isLinkedDefinition())
    return;
  roomEnd_ = end;
  // Offset 0 is also what the constants declared in routines (and the linked object data)
  // hold, whose data lies wherever the walk has come to: no start to measure back to.
  if (offset != 0)
    end = std::min(end, static_cast<std::uint64_t>(offset));
}

void ConstVariableDeclareParser::claimCodeBlock(std::uint64_t &running) {
  if (isLinkedDefinition())
    return;
  const auto start = static_cast<std::uint64_t>(offset);
  if (start != 0 && start != running)
    throw DcuException(fmt::format(
        "Before const variable declare '{}' at ${:X} has wrong size, delta is: {}.", name,
        reader().codeBlockOffset + start, static_cast<std::int64_t>(running - start)));
  running = placeCodeBlock(running, roomEnd_ > running ? roomEnd_ - running : 0);
}

std::uint64_t ConstVariableDeclareParser::placeCodeBlock(std::uint64_t start, std::uint64_t room) {
  dataStart_ = start;
  room_ = room;
  placed_ = true;
  return start + dataSize();
}

std::uint32_t ConstVariableDeclareParser::sectionMask() const {
  return routine != nullptr ? kNoSection : VariableDeclareParser::sectionMask();
}

bool ConstVariableDeclareParser::isLinkedData() const {
  return isVoidType(reader().typeAt(typeIndex));
}

bool ConstVariableDeclareParser::isLinkedDefinition() const {
  return (flag1 & kLinkedDefinitionFlags) == kLinkedDefinitionFlags && isLinkedData();
}

std::uint64_t ConstVariableDeclareParser::codeBlockSymbol() const {
  return isLinkedDefinition() ? 0 : reader().symbolNumber(this);
}

std::string ConstVariableDeclareParser::valueText() const {
  const DcuParser &unit = reader();
  const ByteView data = dataPiece(dataSize());
  const std::string definition = unit.typeDefinition(typeIndex);
  // Strings are decoded from their characters, with the header directly before them; every
  // other value takes the width of its own data.
  const StringHeader header = stringHeader(definition, unit.version);
  if (header != StringHeader::None && data.size() == kReferenceSize)
    return "''";
  const std::uint64_t start =
      header == StringHeader::None ? 0 : kReferenceSize + static_cast<std::uint64_t>(header);
  return unit.decodeValue(typeIndex, data, start);
}

DcuStringArray ConstVariableDeclareParser::text() const {
  DcuStringArray lines;
  const DcuParser &unit = reader();
  const bool debug = unit.settings().debug;
  const bool linkedData = isLinkedData();
  if ((!hasVisibleName() || linkedData) && !debug)
    return lines;
  const std::string typeText = unit.typeName(typeIndex);
  std::string fields = debugFields(unit.codeBlockOffset + dataStart());
  if (isLinkedDefinition()) {
    lines.addLineComment(
        fmt::format("const {}: {}; defined in the linked data; {}", name, typeText, fields));
    return lines;
  }
  if (linkedData) {
    // The data of linked object files is no Pascal value: its size alone.
    lines.addLineComment(fmt::format("const {}: {}; {} bytes of linked data; {}", name, typeText,
                                     dataSize(), fields));
    return lines;
  }
  const std::string value = valueText();
  // A size that the type does not tell is where the next piece of the block starts.
  if (sizeFromRoom_)
    fields += fmt::format(", size: {} up to the next piece", dataSize());
  if (classMember != nullptr) {
    // Declared in its class, as the member says; here only its raw fields.
    if (debug)
      lines.addLineComment(fmt::format("class constant {}: {}", name, fields));
    return lines;
  }
  // Bit 0x02 of flag1 marks data that the program may change, as in parameters: an
  // initialized variable (or a typed constant compiled with writable constants, the same
  // thing at run time), so it stands under `var`; in a routine, whose variables take no
  // initial value, it can only be a writable typed constant.
  const bool writable = (flag1 & kWritableDataFlag) != 0 && routine == nullptr;
  if (hasVisibleName() && ValueDecoder::holdsLayoutBytes(value)) {
    // A typed constant needs a value that Pascal can read, and only the unit that lays the
    // type out could give it: the whole declaration stands as a comment with every byte,
    // outside any const group, which a comment alone would leave empty.
    lines.addComment(debug ? fmt::format("{}: {} = {}; {}", name, typeText, value, fields)
                           : fmt::format("{}: {} = {};", name, typeText, value));
  } else if (hasVisibleName()) {
    lines.setContentType(writable ? ContentType::Var : ContentType::Const);
    lines.addLine(debug ? fmt::format("{}: {} = {}; // {}", name, typeText, value, fields)
                        : fmt::format("{}: {} = {};", name, typeText, value));
  } else {
    lines.addLineComment(fmt::format("{} {}: {} = {}; {}", writable ? "var" : "const", name,
                                     typeText, value, fields));
  }
  return lines;
}

bool ConstVariableDeclareParser::mayBelongToRoutine() const {
  return (flag1 & kUnitLevelFlag) == 0 && hasVisibleName() && !isLinkedData();
}

DcuStringArray ConstVariableDeclareParser::memberText(std::string_view memberName) const {
  DcuStringArray lines;
  const std::string declaration =
      fmt::format("const {}: {} = {};", memberName, reader().typeName(typeIndex), valueText());
  if (ValueDecoder::holdsLayoutBytes(declaration))
    lines.addComment(declaration);
  else
    lines.addLine(declaration);
  return lines;
}

} // namespace unitrev
