#include "parsers/code/functiondefineparser.hpp"

#include <array>
#include <fmt/format.h>
#include <typeinfo>

#include "parsers/code/codelisting.hpp"
#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/optionalbyte.hpp"
#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/declarations/variabledeclareparser.hpp"
#include "parsers/types/voiddefineparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kFirstConvention = 0x81;
constexpr std::uint8_t kLastConvention = 0x84;
constexpr std::uint8_t kLocalTag = 0x20;
constexpr std::uint8_t kParamTag = 0x21;
constexpr std::uint8_t kNestedEnd = 0x63; // 'c'
constexpr std::uint8_t kEndMarker = 0x6A; // 'j'
constexpr std::uint8_t kTrailerTag = 0x9E;

constexpr std::array<std::string_view, 5> kConventionTexts = {"", "cdecl", "pascal", "stdcall",
                                                              "safecall"};

// The finalization routine carries this name; the initialization routine the unit's.
constexpr std::string_view kFinalizationName = "Finalization";

// The keyword that replaces the heading of the unit's initialization and finalization
// routines, or an empty text for every other routine. Both comparisons are case-sensitive.
std::string_view sectionKeyword(std::string_view name, std::string_view unitName) {
  if (name == kFinalizationName)
    return "finalization";
  if (name == unitName)
    return "initialization";
  return {};
}

} // namespace

std::string_view callConvenienceText(CallConvenience convention) {
  const auto index = static_cast<std::uint32_t>(convention);
  return index < kConventionTexts.size() ? kConventionTexts[index] : std::string_view();
}

void FunctionDefineParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  packedValue1 = reader.readPackedUInt();
  codeSize = reader.readPackedUInt();
  packedValue3 = reader.readPackedUInt();
  packedValue4 = reader.readPackedUInt();
  resultTypeIndex = reader.readPackedUInt();
  packedValue6 = reader.readPackedUInt();
  // Any other byte is left for the loop below, which rejects what it does not know.
  const std::uint8_t convention = reader.peekUInt8();
  if (convention >= kFirstConvention && convention <= kLastConvention) {
    callConvention = static_cast<CallConvenience>(convention - 0x80);
    reader.readUInt8();
  }
  for (;;) {
    const std::uint8_t tag = reader.readUInt8();
    if (tag == kNestedEnd)
      break;
    // Registered before they parse, so they take the symbol indexes after the routine's.
    if (tag == kLocalTag) {
      auto *local = reader.create<VariableDeclareParser>();
      locals.push_back(local);
      reader.addSymbol(local);
      local->parse(reader);
    } else if (tag == kParamTag) {
      auto *param = reader.create<ValueParamDeclareParser>();
      params.push_back(param);
      reader.addSymbol(param);
      param->parse(reader);
    } else {
      throw DcuException(fmt::format("Unknown command: ${:02X}@${:X}", tag, reader.position() - 1));
    }
  }
  // The three optional items, each looked for once and only in this order.
  if (takeOptionalByte(reader, kAdditionalTag)) {
    additional = reader.create<AdditionalParser>();
    additional->parse(reader);
  }
  takeOptionalByte(reader, kEndMarker);
  if (takeOptionalByte(reader, kTrailerTag))
    trailerValue = reader.readPackedUInt();
}

void FunctionDefineParser::claimCodeBlock(std::uint64_t &offset) {
  codeOffset = offset;
  code = reader().codeBlockPiece(offset, codeSize, name);
  offset += codeSize;
  if (additional != nullptr)
    offset += additional->extraSize();
}

std::uint32_t FunctionDefineParser::sectionMask() const {
  std::uint32_t mask = kImplementation;
  if ((flag1 & kInterfaceFlag) != 0 && sectionKeyword(name, reader().unitName).empty())
    mask |= kInterface;
  return mask;
}

std::string FunctionDefineParser::heading() const {
  std::string parameters;
  if (!params.empty()) {
    DcuStringArray list;
    for (const ValueParamDeclareParser *param : params)
      list.addSection(param->text(), 0);
    // The parentheses depend on there being parameters, not on their texts.
    parameters = fmt::format("({})", list.toString("; "));
  }
  const BaseParser *result = reader().typeAt(resultTypeIndex);
  // A result index that names no type gives a function of type "Unknown".
  std::string text =
      result != nullptr && typeid(*result) == typeid(VoidDefineParser)
          ? fmt::format("procedure {}{};", name, parameters)
          : fmt::format("function {}{}: {};", name, parameters, reader().typeName(resultTypeIndex));
  const std::string_view convention = callConvenienceText(callConvention);
  if (!convention.empty())
    fmt::format_to(std::back_inserter(text), " {};", convention);
  return text;
}

DcuStringArray FunctionDefineParser::interfaceText() const {
  DcuStringArray lines;
  lines.addLine(heading(), 0);
  return lines;
}

DcuStringArray FunctionDefineParser::implementationText() const {
  DcuStringArray body(ContentType::Function);
  const std::string_view keyword = sectionKeyword(name, reader().unitName);
  body.addLine(keyword.empty() ? heading() : std::string(keyword), 0);
  DcuStringArray variables;
  for (const VariableDeclareParser *local : locals)
    variables.addSection(local->implementationText(), 0);
  for (const std::string &line : variables.lines())
    body.addLine(line, 0);
  body.addLine("asm", 0);
  listCode(body);
  body.addLine("end;", 0);
  body.addBlankLine();
  return body;
}

void FunctionDefineParser::listCode(DcuStringArray &lines) const {
  CodeListing(reader(), name, codeOffset, code).write(lines);
}

} // namespace unitrev
