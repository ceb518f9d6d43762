#include "parsers/code/functiondefineparser.hpp"

#include <algorithm>
#include <array>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <typeinfo>

#include "parsers/code/codelisting.hpp"
#include "parsers/code/fixupsparser.hpp"
#include "parsers/declarations/absolutedeclareparser.hpp"
#include "parsers/declarations/additionalinfoparser.hpp"
#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "parsers/declarations/dlldeclareparser.hpp"
#include "parsers/declarations/dllimportparser.hpp"
#include "parsers/declarations/genericcontextparser.hpp"
#include "parsers/declarations/labeldeclareparser.hpp"
#include "parsers/declarations/numberingparser.hpp"
#include "parsers/declarations/optionalbyte.hpp"
#include "parsers/declarations/resultdeclareparser.hpp"
#include "parsers/declarations/trailerrun.hpp"
#include "parsers/declarations/valuepairparser.hpp"
#include "parsers/declarations/valueparamdeclareparser.hpp"
#include "parsers/declarations/variabledeclareparser.hpp"
#include "parsers/declarations/varparamdeclareparser.hpp"
#include "parsers/types/genericdeclarationname.hpp"
#include "parsers/types/genericinstancename.hpp"
#include "parsers/types/methodmemberparser.hpp"
#include "parsers/types/structureddefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/subtagtable.hpp"
#include "text/pascalcomment.hpp"
#include "text/pascalname.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kFirstConvention = 0x81;
constexpr std::uint8_t kLastConvention = 0x84;
constexpr std::uint8_t kNestedEnd = 0x63; // 'c'
constexpr std::uint8_t kTrailerTag = 0x9E;
constexpr std::uint8_t kGenericContextTag = 0xA5;

constexpr std::array<std::string_view, 5> kConventionTexts = {"", "cdecl", "pascal", "stdcall",
                                                              "safecall"};

// The finalization routine carries this name; the initialization routine the unit's.
constexpr std::string_view kFinalizationName = "Finalization";
// The record that holds the code of the linked object files.
constexpr std::string_view kLinkedCodeName = "..";
// The compiler's jump routine of a delayed import is named by this and the import's name.
constexpr std::string_view kThunkPrefix = "$thunk_";
// The implicit result variable of a function.
constexpr std::string_view kResultName = "Result";
// The first parameter of a method; the heading leaves it out.
constexpr std::string_view kSelfName = "Self";
// An abstract method's code: jmp System.@AbstractError (E9 rel32).
constexpr std::size_t kJumpSize = 5;
constexpr std::uint8_t kJumpOpcode = 0xE9;
constexpr std::string_view kAbstractErrorName = "System.@AbstractError";
// flag2 of the routines imported from a DLL; only a pre-check before the import is looked up.
constexpr std::uint64_t kExternalFlag = 0x40;

// Bits of the routine's fourth value that stand for a directive of its heading. Overloads
// carry 0x800 (those after the first of a set also 0x4000, which is no directive of its
// own); `inline` routines 0x2000000 (their bodies also stand in the 0x9C after them).
struct RoutineDirective {
  std::uint64_t bit;
  std::string_view text;
};

constexpr RoutineDirective kRoutineDirectives[] = {
    {0x800, "overload"},
    {FunctionDefineParser::kInlineFlag, "inline"},
};

// Appends " overload; inline;" or the part of it the value says.
void appendRoutineDirectives(std::string &text, std::uint64_t value) {
  for (const RoutineDirective &directive : kRoutineDirectives)
    if ((value & directive.bit) != 0) {
      text += ' ';
      text += directive.text;
      text += ';';
    }
}

// True for the unit's initialization routine: the routine named like the unit (the flags
// record's name, or else its main source file's).
bool isInitialization(std::string_view name, const DcuParser &unit) {
  return name == unit.unitName;
}

// The keyword that replaces the heading of the unit's initialization and finalization
// routines, or an empty text for every other routine. Both comparisons are case-sensitive.
std::string_view sectionKeyword(std::string_view name, const DcuParser &unit) {
  if (name == kFinalizationName)
    return "finalization";
  if (isInitialization(name, unit))
    return "initialization";
  return {};
}

// ---- the sub-records between the six values and the 0x63 ----

using ReadSubRecord = void (*)(FunctionDefineParser &routine, DcuParser &reader);

// Parameters and locals are registered before they parse, so they take the symbol numbers
// after the routine's, in record order.
template <class T> void readParam(FunctionDefineParser &routine, DcuParser &reader) {
  auto *param = reader.create<T>();
  routine.params.push_back(param);
  reader.addSymbol(param);
  param->parse(reader);
}

template <class T> void readLocal(FunctionDefineParser &routine, DcuParser &reader) {
  auto *local = reader.create<T>();
  routine.locals.push_back(local);
  reader.addSymbol(local);
  local->parse(reader);
}

// The notes on the routine or its sub-records, which take no symbol number.
template <class T> void readNote(FunctionDefineParser &routine, DcuParser &reader) {
  auto *note = reader.create<T>();
  routine.notes.push_back(note);
  note->parse(reader);
}

struct SubRecordKind {
  std::uint8_t subTag;
  ReadSubRecord read;
};

constexpr SubRecordKind kSubRecordKinds[] = {
    {0x20, readLocal<VariableDeclareParser>},
    {0x21, readParam<ValueParamDeclareParser>},
    {0x22, readParam<VarParamDeclareParser>},
    {0x23, readLocal<ResultDeclareParser>},
    {0x24, readLocal<AbsoluteDeclareParser>},
    {0x25, readLocal<ConstDeclareParser>},
    {0x2B, readLocal<LabelDeclareParser>},
    {0x9A, readNote<RoutinePairParser>},
    {kAdditionalInfoTag, readNote<AdditionalInfoParser>},
    {kNumberingTag, readNote<NumberingParser>},
    {kGenericContextTag, readNote<GenericContextParser>},
};

} // namespace

std::string_view callConvenienceText(CallConvenience convention) {
  const auto index = static_cast<std::uint32_t>(convention);
  return index < kConventionTexts.size() ? kConventionTexts[index] : std::string_view();
}

CallConvenience readCallConvenience(DcuParser &reader) {
  const std::uint8_t convention = reader.peekUInt8();
  if (convention < kFirstConvention || convention > kLastConvention)
    return CallConvenience::registercall;
  reader.readUInt8();
  return static_cast<CallConvenience>(convention - 0x80);
}

bool FunctionDefineParser::isLinkedCode() const { return name == kLinkedCodeName; }

bool FunctionDefineParser::isThunk() const {
  const DelayedImportParser *import = delayedImportHelper();
  return import != nullptr && name.starts_with(kThunkPrefix) &&
         name.substr(kThunkPrefix.size()) == import->name;
}

bool FunctionDefineParser::isPackageEntry() const {
  return name.starts_with('.') && isInitialization(name, reader());
}

bool FunctionDefineParser::isFinalization() const { return name == kFinalizationName; }

std::string_view FunctionDefineParser::sectionKeyword() const {
  return unitrev::sectionKeyword(name, reader());
}

void FunctionDefineParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  // Every routine takes a symbol number before its sub-records, except the unit's
  // initialization routine: its code is named by the number 1.
  if (!isInitialization(name, reader))
    reader.addSymbol(this);
  // A number is reserved before the record that takes it, so the helper is known now; the
  // section and text questions ask for it again and again.
  if (const std::uint64_t number = reader.symbolNumber(this); number != 0)
    delayedImport_ = dynamic_cast<const DelayedImportParser *>(reader.reservedBy(number));
  if (isLinkedCode() || isPackageEntry() || isThunk()) {
    // Three values only; the second is the size of the code.
    packedValue1 = reader.readPackedUInt();
    codeSize = reader.readPackedUInt();
    packedValue3 = reader.readPackedUInt();
    if (takeOptionalByte(reader, kTrailerTag)) {
      hasTrailerValue = true;
      trailerValue = NumberingParser::read(reader)->value;
    }
    return;
  }
  packedValue1 = reader.readPackedUInt();
  codeSize = reader.readPackedUInt();
  packedValue3 = reader.readPackedUInt();
  packedValue4 = reader.readPackedUInt();
  resultTypeIndex = reader.readPackedUInt();
  packedValue6 = reader.readPackedUInt();
  // Any other byte is left for the loop below, which rejects what it does not know.
  callConvention = readCallConvenience(reader);
  // The heading's default values are hidden constants made before the result and the locals;
  // the body's own hidden constants come after the locals.
  bool takingDefaults = false;
  for (;;) {
    const std::uint8_t tag = reader.readUInt8();
    if (tag == kNestedEnd)
      break;
    const SubRecordKind *kind = findSubTag(kSubRecordKinds, tag);
    if (kind == nullptr)
      throw DcuException(
          fmt::format(FMT_COMPILE("Unknown command: ${:02X}@${:X}"), tag, reader.position() - 1));
    const std::size_t paramCount = params.size();
    const std::size_t localCount = locals.size();
    kind->read(*this, reader);
    if (tag == kGenericContextTag && typeParameters_ == nullptr)
      typeParameters_ = static_cast<const GenericContextParser *>(notes.back())->parameters;
    if (params.size() != paramCount) {
      defaultValues.clear();
      takingDefaults = true;
    } else if (locals.size() != localCount && takingDefaults) {
      const ConstDeclareParser *constant = locals.back()->asConstant();
      takingDefaults = constant != nullptr && !constant->hasVisibleName();
      if (takingDefaults)
        defaultValues.push_back(constant);
    }
  }
  const TrailerRun run = readTrailers(reader);
  additional = run.additional;
  trailerMarkers = run.markers();
  // The numbering record gives the records after the routine their symbol numbers.
  if (takeOptionalByte(reader, kTrailerTag)) {
    hasTrailerValue = true;
    trailerValue = NumberingParser::read(reader)->value;
  }
}

void FunctionDefineParser::claimCodeBlock(std::uint64_t &offset) {
  codeOffset = offset;
  code = reader().codeBlockPiece(offset, codeSize, name);
  offset += codeBlockSize();
}

std::uint64_t FunctionDefineParser::codeBlockSize() const {
  return codeSize + (additional != nullptr ? additional->extraSize() : 0);
}

std::uint64_t FunctionDefineParser::codeBlockSymbol() const {
  return isInitialization(name, reader()) ? 1 : reader().symbolNumber(this);
}

const DllImportParser *FunctionDefineParser::dllImport() const {
  if (isLinkedCode() || (flag2 & kExternalFlag) == 0 || delayedImportHelper() != nullptr)
    return nullptr;
  // The thunk jmp dword ptr [import]: its address is fixed up to the import's symbol.
  const DcuParser &unit = reader();
  if (code.size() >= 6 && code[0] == 0xFF && code[1] == 0x25 && unit.fixups != nullptr)
    if (const std::optional<FixupItem> fixup = unit.fixups->find(codeOffset + 2))
      if (const BaseParser *target = unit.symbols.find(fixup->symbolIndex))
        if (const DllImportParser *import = target->asDllImport())
          return import;
  return unit.dllImportNamed(name);
}

std::uint32_t FunctionDefineParser::sectionMask() const {
  // Written inside its owner.
  if (owner != nullptr)
    return kNoSection;
  if (isLinkedCode() || isPackageEntry() || delayedImportHelper() != nullptr)
    return kImplementation;
  if (dllImport() != nullptr)
    return (flag1 & kInterfaceFlag) != 0 ? kInterface : kImplementation;
  std::uint32_t mask = kImplementation;
  if ((flag1 & kInterfaceFlag) != 0 && sectionKeyword().empty() && methodMember() == nullptr &&
      !isCompilerMadeName(name))
    mask |= kInterface;
  return mask;
}

bool FunctionDefineParser::isFunction() const {
  return !isVoidType(reader().typeAt(resultTypeIndex));
}

bool FunctionDefineParser::hasSelf() const {
  return packedValue6 != 0 && !params.empty() && params.front()->name == kSelfName;
}

bool FunctionDefineParser::isGenericMethodInstance() const {
  return name.find('<') != std::string_view::npos && !GenericInstanceName::isInstance(name, flag3);
}

bool FunctionDefineParser::isInline() const { return (packedValue4 & kInlineFlag) != 0; }

bool FunctionDefineParser::isAbstractStub() const {
  const DcuParser &unit = reader();
  if (code.size() != kJumpSize || code[0] != kJumpOpcode || unit.fixups == nullptr)
    return false;
  const std::optional<FixupItem> fixup = unit.fixups->find(codeOffset + 1);
  return fixup && unit.symbolName(fixup->symbolIndex) == kAbstractErrorName;
}

const MethodMemberParser *FunctionDefineParser::methodMember() const {
  return reader().methodMemberOf(reader().typeAt(packedValue6), reader().symbolNumber(this));
}

std::string FunctionDefineParser::headingText(std::string_view keyword, std::string_view shownName,
                                              bool debug) const {
  const std::size_t first = hasSelf() ? 1 : 0;
  // Default values belong to the last visible parameters; more of them than parameters
  // means the constants are the body's.
  const auto visible = static_cast<std::size_t>(
      std::count_if(params.begin() + static_cast<std::ptrdiff_t>(first), params.end(),
                    [](const ValueParamDeclareParser *param) { return param->hasVisibleName(); }));
  const std::size_t firstDefault =
      defaultValues.size() <= visible ? visible - defaultValues.size() : visible;
  std::size_t position = 0;
  // Hidden parameters are comments in debug mode: they stand beside the declared ones, never
  // between two separators, as an empty parameter would. The list goes straight into the
  // heading, after a parenthesis that is taken back when the list stays empty.
  std::string text(keyword);
  text += ' ';
  text += shownName;
  text += '(';
  const std::size_t listStart = text.size();
  bool declared = false;
  const auto separate = [&](std::string_view separator) {
    if (text.size() != listStart)
      text += separator;
  };
  for (std::size_t i = 0; i < params.size(); ++i) {
    const ValueParamDeclareParser *param = params[i];
    // A method's Self stays out of the heading, as hidden parameters do.
    if (i < first || !param->hasVisibleName()) {
      // A hidden parameter's text is a comment already.
      if (debug) {
        separate(" ");
        text +=
            i < first ? PascalComment::around(param->headingPart(true)) : param->headingPart(true);
      }
      continue;
    }
    separate(declared ? "; " : " ");
    text += debug ? param->headingPart(true) : param->declaredText();
    if (position >= firstDefault) {
      text += " = ";
      text += defaultValues[position - firstDefault]->defaultValueText(param->typeIndex);
    }
    declared = true;
    ++position;
  }
  if (text.size() == listStart)
    text.pop_back();
  else
    text += ')';
  // A result index that names no type gives a function of type "Unknown".
  if (isFunction()) {
    text += ": ";
    text += reader().typeName(resultTypeIndex);
  }
  text += ';';
  const std::string_view convention = callConvenienceText(callConvention);
  if (!convention.empty()) {
    text += ' ';
    text += convention;
    text += ';';
  }
  return text;
}

std::string FunctionDefineParser::heading() const {
  const bool debug = reader().settings().debug;
  const std::string shownName = PascalName::qualified(pascalName());
  // A method's directives are its member's, in its type's declaration.
  if (const MethodMemberParser *member = methodMember())
    return headingText(member->keyword(isFunction()), shownName, debug);
  std::string text = headingText(isFunction() ? "function" : "procedure", shownName, debug);
  appendRoutineDirectives(text, packedValue4);
  return text;
}

std::string FunctionDefineParser::pascalName() const {
  const TypeDefineParser *owner = definitionOf(reader().typeAt(packedValue6));
  std::string text = GenericDeclarationName::pascalName(
      name, owner != nullptr ? owner->genericParameters() : nullptr, false);
  if (const GenericParametersParser *own = typeParameters())
    text += GenericDeclarationName::parameterList(*own, false);
  return text;
}

std::string FunctionDefineParser::externalHeading(const DllImportParser &import) const {
  std::string text = heading();
  const std::string library = import.owner != nullptr ? pascalLiteral(import.owner->name) : "''";
  fmt::format_to(std::back_inserter(text), FMT_COMPILE(" external {}"), library);
  if (import.name != name)
    fmt::format_to(std::back_inserter(text), FMT_COMPILE(" name {}"), pascalLiteral(import.name));
  if (import.owner != nullptr && import.owner->delayed())
    text += " delayed";
  text += ';';
  if (reader().settings().debug)
    text += ' ' + PascalComment::around(fmt::format(
                      "{}; import {}; {}", debugFields(), import.debugFields(),
                      import.owner != nullptr ? import.owner->debugFields() : std::string()));
  return text;
}

std::string FunctionDefineParser::debugFields() const {
  std::string text =
      fmt::format(FMT_COMPILE("flag1: ${:X}, flag2: ${:X}, flag3: ${:X}, hash: ${:X}, "), flag1,
                  flag2, flag3, hash);
  // The records of three values, whose numbering record belongs to them.
  if (isLinkedCode() || isPackageEntry() || isThunk())
    fmt::format_to(std::back_inserter(text), FMT_COMPILE("values: {}, {}, {}{}"), packedValue1,
                   codeSize, packedValue3,
                   hasTrailerValue ? fmt::format(FMT_COMPILE(", 0x9E {}"), trailerValue)
                                   : std::string());
  else
    fmt::format_to(std::back_inserter(text), FMT_COMPILE("values: {}, {}, {}, {}, {}, {}"),
                   packedValue1, codeSize, packedValue3, packedValue4, resultTypeIndex,
                   packedValue6);
  return text;
}

DcuStringArray FunctionDefineParser::interfaceText() const {
  DcuStringArray lines;
  const DllImportParser *import = dllImport();
  lines.addLine(import != nullptr ? externalHeading(*import) : heading(), 0);
  return lines;
}

DcuStringArray FunctionDefineParser::implementationText() const {
  DcuStringArray body(ContentType::Function);
  writeBody(body);
  return body;
}

void FunctionDefineParser::writeImplementation(DcuStringArray &text) const {
  DcuStringArray body(text, ContentType::Function, 0);
  writeBody(body);
}

void FunctionDefineParser::writeBody(DcuStringArray &body) const {
  const bool debug = reader().settings().debug;
  if (isLinkedCode() || isPackageEntry()) {
    // No routine of the source stands for it: its code is that of the {$L} files, or the
    // compiler's entry of the package.
    if (debug)
      body.addLineComment(fmt::format(
          "{} {}: values: {}, {}, {}{}", isLinkedCode() ? "linked code" : "package entry", name,
          packedValue1, codeSize, packedValue3,
          hasTrailerValue ? fmt::format(FMT_COMPILE(", 0x9E {}"), trailerValue) : std::string()));
    return;
  }
  if (const DelayedImportParser *import = delayedImportHelper()) {
    // The compiler makes it for a delayed import: the jump that loads the routine on its
    // first call, or the loader of the DLL.
    if (debug)
      body.addLineComment(fmt::format(FMT_COMPILE("delayed-import helper {} of the import {}: {}"),
                                      name, import->name, debugFields()));
    return;
  }
  if (const DllImportParser *import = dllImport()) {
    body.addLine(externalHeading(*import), 0);
    body.addBlankLine();
    return;
  }
  if (GenericInstanceName::isInstance(name, flag3)) {
    // A method of a generic instance, compiled here for this unit's type arguments (or, in
    // the unit of the generic, for its own parameters).
    if (debug)
      body.addLineComment(
          fmt::format(FMT_COMPILE("method of a generic instance {}: {}"), name, debugFields()));
    return;
  }
  if (isGenericMethodInstance()) {
    // The generic method itself is the record named without its arguments; this one the
    // compiler made from it for the type arguments in its name.
    if (debug)
      body.addLineComment(
          fmt::format(FMT_COMPILE("instance of a generic method {}: {}"), name, debugFields()));
    return;
  }
  if (isCompilerMadeName(name)) {
    // The body of an anonymous method or another routine that no source declares.
    if (debug)
      body.addLineComment(
          fmt::format(FMT_COMPILE("compiler-made routine {}: {}"), name, debugFields()));
    return;
  }
  if (isAbstractStub()) {
    // The compiler makes it for an abstract method, which has no body in the source.
    if (debug)
      body.addLineComment(fmt::format(FMT_COMPILE("abstract method stub {}: jmp {}; {}"), name,
                                      kAbstractErrorName, debugFields()));
    return;
  }
  const std::string_view keyword = sectionKeyword();
  body.addLine(keyword.empty() ? heading() : std::string(keyword), 0);
  DcuStringArray labels;
  DcuStringArray hiddenLabels;
  DcuStringArray declarations;
  // The routine's types and typed constants are records of their own at unit level.
  for (const TypeDeclareParser *type : types)
    declarations.addSection(type->text(), 0);
  for (const ConstVariableDeclareParser *constant : typedConstants)
    declarations.addSection(constant->text(), 0);
  for (const NameParser *local : locals) {
    if (local->isLabel()) {
      // Visible labels share one `label` line; hidden ones are at most a debug comment.
      DcuStringArray &target = local->hasVisibleName() ? labels : hiddenLabels;
      target.addLines(local->text());
    } else if (const ConstDeclareParser *constant = local->asConstant();
               constant != nullptr && !constant->hasVisibleName()) {
      // The compiler's own constants have no declaration; their value is not decoded.
      if (debug) {
        DcuStringArray comment;
        comment.addLineComment(
            fmt::format(FMT_COMPILE("const {}: {}; TypeIndex: {}, Unknown: {}, value bytes: {}"),
                        constant->name, reader().typeName(constant->typeIndex), constant->typeIndex,
                        constant->unknown, constant->valueBytes.size()));
        declarations.addSection(comment, 0);
      }
    } else if (local->name == kResultName && isFunction() &&
               typeid(*local) == typeid(VariableDeclareParser)) {
      // A result returned in registers is a plain local named Result; the heading says it.
      if (debug) {
        const auto *result = static_cast<const VariableDeclareParser *>(local);
        DcuStringArray comment;
        comment.addLineComment(
            fmt::format(FMT_COMPILE("result {}: {}; type index: {}, offset: ${:X}"), result->name,
                        reader().typeName(result->typeIndex), result->typeIndex,
                        static_cast<std::uint64_t>(result->offset)));
        declarations.addSection(comment, 0);
      }
    } else {
      declarations.addSection(local->implementationText(), 0);
    }
  }
  if (!labels.empty())
    body.addLine(fmt::format(FMT_COMPILE("label {};"), labels.toString(", ")), 0);
  body.addLines(hiddenLabels, 0);
  body.addLines(declarations, 0);
  if (debug) {
    for (const BaseParser *note : notes)
      body.addLines(note->text(), 0);
    if (!trailerMarkers.empty())
      body.addLineComment(fmt::format(FMT_COMPILE("trailers: {}"), trailerMarkers));
  }
  for (const FunctionDefineParser *routine : nestedRoutines) {
    DcuStringArray nested(body, ContentType::Function, 1);
    routine->writeBody(nested);
  }
  body.addLine("asm", 0);
  listCode(body);
  body.addLine("end;", 0);
  body.addBlankLine();
}

void FunctionDefineParser::listCode(DcuStringArray &lines) const {
  CodeListing(*this).write(lines);
}

} // namespace unitrev
