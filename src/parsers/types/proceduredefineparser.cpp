/*
 * Reads a procedural type record and turns it back into Pascal text. Parsing runs strictly
 * forward: header, result type, optional bytes, then a tagged list whose records go either to the
 * parameter list or to a second list, and last the type's own trailers. The text methods work
 * later from those fields and look up types by index through the reader, so the record must be
 * parsed first.
 */
#include "parsers/types/proceduredefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/declarations/additionalinfoparser.hpp"
#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/declarations/genericcontextparser.hpp"
#include "parsers/declarations/optionalbyte.hpp"
#include "parsers/declarations/resultdeclareparser.hpp"
#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/declarations/variabledeclareparser.hpp"
#include "parsers/declarations/varparamdeclareparser.hpp"
#include "reader/subtagtable.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kListEnd = 0x63; // 'c'
constexpr std::uint8_t kGenericContextTag = 0xA5;

using ReadParameter = void (*)(ProcedureDefineParser &type, DcuParser &reader);

// Registered before they parse, so that they number in record order.
template <class T> void readParam(ProcedureDefineParser &type, DcuParser &reader) {
  // T must convert to ValueParamDeclareParser, because by-value and by-reference parameters share
  // one vector and keep their declared order there.
  auto *param = reader.create<T>();
  reader.addSymbol(param);
  param->parse(reader);
  type.params.push_back(param);
}

// Numbers the record exactly as a parameter is numbered, but keeps it out of the parameter text.
template <class T> void readOther(ProcedureDefineParser &type, DcuParser &reader) {
  auto *record = reader.create<T>();
  reader.addSymbol(record);
  record->parse(reader);
  type.others.push_back(record);
}

struct ParameterKind {
  std::uint8_t subTag;
  ReadParameter read;
};

// The sub-tag alone decides whether a record appears in the signature: 0x21 and 0x22 do, the other
// three do not.
constexpr ParameterKind kParameterKinds[] = {
    {0x21, readParam<ValueParamDeclareParser>}, {0x22, readParam<VarParamDeclareParser>},
    {0x20, readOther<VariableDeclareParser>},   {0x23, readOther<ResultDeclareParser>},
    {0x25, readOther<ConstDeclareParser>},
};

} // namespace

void ProcedureDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  resultType = reader.readPackedUInt();
  callConvention = readCallConvenience(reader);
  // Procedural types that belong to a generic have its context before the parameters.
  if (takeOptionalByte(reader, kGenericContextTag)) {
    genericContext = reader.create<GenericContextParser>();
    genericContext->parse(reader);
    genericParameter = genericContext->parameterSymbol();
  }
  // The optional parts have a fixed order. One tested too late would reach the loop below as a
  // list tag.
  hasMarker = takeOptionalByte(reader, kMarkerJ);
  for (;;) {
    // Taken before the tag is read, so that the error gives the offset of the tag itself.
    const std::uint32_t at = reader.position();
    const std::uint8_t tag = reader.readUInt8();
    if (tag == kListEnd)
      break;
    if (const ParameterKind *kind = findSubTag(kParameterKinds, tag))
      kind->read(*this, reader);
    else if (tag == kAdditionalInfoTag)
      others.push_back(AdditionalInfoParser::read(reader));
    else
      throw DcuException(fmt::format(FMT_COMPILE("Unknown command: ${:02X}@${:X}"), tag, at));
  }
  trailers = readTrailers(reader);
}

bool ProcedureDefineParser::appendParameterText(std::string &text, std::size_t first) const {
  // Written without the debug fields: the text also stands inside other types' texts.
  bool listed = false;
  // Hidden parameters (the compiler's "." after an open array) are no part of the source.
  for (std::size_t i = first; i < params.size(); ++i)
    if (params[i]->hasVisibleName()) {
      // Depends on what was written, not on the index: with first = 1 and the parameters A, B, a
      // hidden one and C, the text is B, one separator, then C.
      if (listed)
        text += "; ";
      text += params[i]->declaredText(nestedTypeName(params[i]->typeIndex));
      listed = true;
    }
  return listed;
}

// A result type that cannot be resolved counts as a function, so its text still shows a result.
bool ProcedureDefineParser::isFunction() const {
  const BaseParser *result = reader().typeAt(resultType);
  return result == nullptr || !isVoidType(result);
}

std::string ProcedureDefineParser::definitionText() const {
  const bool function = isFunction();
  std::string text(function ? "function" : "procedure");
  if (!params.empty()) {
    text += '(';
    appendParameterText(text);
    text += ')';
  }
  if (function) {
    text += ": ";
    text += nestedTypeName(resultType);
  }
  // Follows the result type and precedes the convention, as in "function: Integer of object;
  // stdcall".
  if (isMethodPointer())
    text += " of object";
  const std::string_view convention = callConvenienceText(callConvention);
  if (!convention.empty())
    fmt::format_to(std::back_inserter(text), FMT_COMPILE("; {}"), convention);
  return text;
}

void ProcedureDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(
      fmt::format(FMT_COMPILE("procedural type: {}, value1: {}, result type index: {}{}{}"),
                  headerDebugFields(), value1, resultType, hasMarker ? ", marker j" : "",
                  trailers.empty() ? "" : ", " + trailers.debugText()));
}

} // namespace unitrev
