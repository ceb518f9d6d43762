/*
 * Maps a tag byte to the row that tells how its record is made and where the new object is filed.
 * Small factory templates create the parser, set fields that depend on the tag and store the
 * object in typed lists or single fields of the unit. The table pairs these factories with masks
 * of collections and is turned into an index at compile time, which findTag reads. Filing by mask
 * is a separate step done by registerParser, so calling a row's factory does not yet put the
 * object into the collections its mask names.
 */
#include "reader/tagtable.hpp"

#include <array>

#include "parsers/code/codelinesparser.hpp"
#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "parsers/code/intrinsicdefineparser.hpp"
#include "parsers/debug/inlinesourcefileparser.hpp"
#include "parsers/debug/linerangesparser.hpp"
#include "parsers/debug/localvariablesparser.hpp"
#include "parsers/debug/objectfileparser.hpp"
#include "parsers/debug/resourcefileparser.hpp"
#include "parsers/debug/sourcefileparser.hpp"
#include "parsers/debug/structscopesparser.hpp"
#include "parsers/debug/symbolinfosparser.hpp"
#include "parsers/declarations/absolutedeclareparser.hpp"
#include "parsers/declarations/additionalinfoparser.hpp"
#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/classsymbolparser.hpp"
#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "parsers/declarations/dcuflagsparser.hpp"
#include "parsers/declarations/dlldeclareparser.hpp"
#include "parsers/declarations/genericcontextparser.hpp"
#include "parsers/declarations/genericparametersparser.hpp"
#include "parsers/declarations/hppemitparser.hpp"
#include "parsers/declarations/layoutendparser.hpp"
#include "parsers/declarations/layoutnodeparser.hpp"
#include "parsers/declarations/numberingparser.hpp"
#include "parsers/declarations/packageexportparser.hpp"
#include "parsers/declarations/resourcestringparser.hpp"
#include "parsers/declarations/specialvariabledeclareparser.hpp"
#include "parsers/declarations/symbolparser.hpp"
#include "parsers/declarations/threadvardeclareparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/declarations/valuepairparser.hpp"
#include "parsers/declarations/variabledeclareparser.hpp"
#include "parsers/types/ansistringdefineparser.hpp"
#include "parsers/types/arraydefineparser.hpp"
#include "parsers/types/booleandefineparser.hpp"
#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/classdefineparser.hpp"
#include "parsers/types/classhelperdefineparser.hpp"
#include "parsers/types/dynamicarraydefineparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/filedefineparser.hpp"
#include "parsers/types/floatdefineparser.hpp"
#include "parsers/types/interfacedefineparser.hpp"
#include "parsers/types/pointerdefineparser.hpp"
#include "parsers/types/proceduredefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"
#include "parsers/types/recorddefineparser.hpp"
#include "parsers/types/setdefineparser.hpp"
#include "parsers/types/shortstringdefineparser.hpp"
#include "parsers/types/textdefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "parsers/types/typeparameterdefineparser.hpp"
#include "parsers/types/typezdefineparser.hpp"
#include "parsers/types/unicodestringdefineparser.hpp"
#include "parsers/types/variantdefineparser.hpp"
#include "parsers/types/voiddefineparser.hpp"
#include "parsers/types/widestringdefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// The plain case: the object is stored nowhere here and reaches the unit model through the row's
// mask alone. Each instantiation is an ordinary function with the signature that TagEntry::create
// expects, so the table can hold its address.
template <class T> BaseParser *make(DcuParser &reader) { return reader.create<T>(); }

// A record of which the unit keeps one: a later one replaces the earlier.
template <class T, T *DcuParser::*Field> BaseParser *single(DcuParser &reader) {
  // The field is set as soon as the object exists, so until the record is parsed it points to a
  // parser without its contents. The member must be declared as exactly T *, or the template
  // argument does not match.
  return reader.*Field = reader.create<T>();
}

// A record that also joins a typed list of the unit model (a list of its class or of a base).
template <class T, auto List> BaseParser *listed(DcuParser &reader) {
  // List is auto so that its elements may be pointers to a base of T: the tags 0x70, 0x71, 0x72
  // and 0x76 create different classes but share sourceFiles, which therefore keeps them in the
  // order of their creation.
  T *parser = reader.create<T>();
  (reader.*List).push_back(parser);
  return parser;
}

// A record that annotates others or the numbering; only the debug tables show it.
template <class T> BaseParser *annotation(DcuParser &reader) {
  T *parser = reader.create<T>();
  // The row's mask may add further collections: 0x26 also joins the symbols and block owners, and
  // the additional record the symbols, while most other annotation rows have mask 0.
  reader.annotations.push_back(parser);
  return parser;
}

// A subrange record; its tag tells the kind of its bounds.
template <RangeType Kind> BaseParser *range(DcuParser &reader) {
  auto *parser = reader.create<RangeDefineParser>();
  // One class serves four tags: 0x42 gives Char, 0x51 WideChar, and 0x44 and 0x56 both give
  // Integer. The type collector later copies the kind from this field.
  parser->rangeType = Kind;
  return parser;
}

BaseParser *shortString(DcuParser &reader) {
  auto *parser = reader.create<ShortStringDefineParser>();
  // Has to be set before the record is parsed, because it changes the layout to be read.
  parser->isShortString = true; // the array layout with one more value
  return parser;
}

// A uses record of the interface or the implementation.
template <std::uint8_t Tag> BaseParser *usesRecord(DcuParser &reader) {
  auto *parser = reader.create<UseParser>();
  // Both kinds of uses record share the one list, so this field is what tells an interface use
  // from an implementation use afterwards.
  parser->useTag = Tag;
  reader.uses.push_back(parser);
  return parser;
}

// The value is 1 | 2 | 4 = 7. The name differs by one letter from kDeclarations, the single bit 1;
// a row written with that one by mistake still compiles, but its record joins neither the block
// owners nor the symbols.
constexpr unsigned kDeclaration = kDeclarations | kBlockOwners | kSymbols;
// The value is 2 | 8 = 10. The rows 0x40 and 0x43 use kTypes alone, so their records are types but
// not block owners.
constexpr unsigned kBlockType = kBlockOwners | kTypes;

// The order of the rows has no effect, since they are reached through the index by tag. If two
// rows had the same tag, the later one would win without any message. Rows whose action is not
// Record have a null create, so the action must be looked at before create is called.
constexpr TagEntry kTags[] = {
    {0x02, TagAction::Record, single<DcuFlagsParser, &DcuParser::dcuFlags>, kSymbols},
    {0x20, TagAction::Record, make<VariableDeclareParser>, kDeclaration},
    {0x25, TagAction::Record, make<ConstDeclareParser>, kDeclaration},
    {0x27, TagAction::Record, make<ConstVariableDeclareParser>, kDeclaration},
    // A routine numbers itself: the initialization routine takes no symbol number.
    {0x28, TagAction::Record, make<FunctionDefineParser>, kDeclarations | kBlockOwners},
    // Numbered like a routine, but without code: the compiler provides it.
    {0x29, TagAction::Record, annotation<IntrinsicDefineParser>, 0},
    {0x2A, TagAction::Record, make<TypeDeclareParser>, kDeclaration},
    {0x35, TagAction::Record, make<SymbolParser>, kSymbols},
    {0x37, TagAction::Record, make<SpecialVariableDeclareParser>, kSymbols},
    {0x40, TagAction::Record, make<VoidDefineParser>, kTypes},
    {0x42, TagAction::Record, range<RangeType::Char>, kBlockType},
    {0x43, TagAction::Record, make<EnumDefineParser>, kTypes},
    {0x44, TagAction::Record, range<RangeType::Integer>, kBlockType},
    {0x4A, TagAction::Record, make<SetDefineParser>, kBlockType},
    {0x4B, TagAction::Record, shortString, kBlockType},
    {0x4C, TagAction::Record, make<ArrayDefineParser>, kBlockType},
    {0x51, TagAction::Record, range<RangeType::WideChar>, kBlockType},
    {0x50, TagAction::Record, make<TextDefineParser>, kBlockType},
    {0x52, TagAction::Record, make<AnsiStringDefineParser>, kBlockType},
    {0x53, TagAction::Record, make<VariantDefineParser>, kBlockType},
    {0x55, TagAction::Record, make<WideStringDefineParser>, kBlockType},
    {0x5B, TagAction::Record, make<UnicodeStringDefineParser>, kBlockType},
    {0x41, TagAction::Record, make<BooleanDefineParser>, kBlockType},
    {0x45, TagAction::Record, make<PointerDefineParser>, kBlockType},
    {0x46, TagAction::Record, make<ClassBodyDefineParser>, kBlockType},
    {0x47, TagAction::Record, make<ClassDefineParser>, kBlockType},
    {0x48, TagAction::Record, make<ProcedureDefineParser>, kBlockType},
    {0x49, TagAction::Record, make<FloatDefineParser>, kBlockType},
    {0x4D, TagAction::Record, make<RecordDefineParser>, kBlockType},
    {0x4F, TagAction::Record, make<FileDefineParser>, kBlockType},
    {0x54, TagAction::Record, make<InterfaceDefineParser>, kBlockType},
    {0x56, TagAction::Record, range<RangeType::Integer>, kBlockType},
    {0x57, TagAction::Record, make<ClassHelperDefineParser>, kBlockType},
    {0x58, TagAction::Record, make<DynamicArrayDefineParser>, kBlockType},
    {0x59, TagAction::Record, make<TypeParameterDefineParser>, kBlockType},
    {0x5A, TagAction::Record, make<TypeZDefineParser>, kBlockType},
    {0x61, TagAction::EndOfUnit, nullptr, 0},
    {kInterfaceUses, TagAction::Record, usesRecord<kInterfaceUses>, kSymbols},
    {kImplementationUses, TagAction::Record, usesRecord<kImplementationUses>, kSymbols},
    {0x6C, TagAction::CodeBlock, nullptr, 0},
    {0x68, TagAction::Record, make<DllDeclareParser>, kSymbols},
    {0x6D, TagAction::Record, single<FixupsParser, &DcuParser::fixups>, 0},
    {0x6F, TagAction::Record, make<DelayedDllDeclareParser>, kSymbols},
    {0x70, TagAction::Record, listed<SourceFileParser, &DcuParser::sourceFiles>, 0},
    {0x71, TagAction::Record, listed<ObjectFileParser, &DcuParser::sourceFiles>, 0},
    {0x72, TagAction::Record, listed<ResourceFileParser, &DcuParser::sourceFiles>, 0},
    {0x76, TagAction::Record, listed<InlineSourceFileParser, &DcuParser::sourceFiles>, 0},
    {0x24, TagAction::Record, make<AbsoluteDeclareParser>, kDeclaration},
    {0x26, TagAction::Record, annotation<ClassSymbolParser>, kSymbols | kBlockOwners},
    {0x32, TagAction::Record, make<ThreadVarDeclareParser>, kDeclaration},
    {0x33, TagAction::Record, make<ResourceStringParser>, kDeclaration},
    {0x69, TagAction::Record, annotation<PackageExportParser>, 0},
    {0xA0, TagAction::Record, make<HppEmitParser>, kDeclarations},
    {0xA1, TagAction::Record, annotation<LayoutNodeParser>, 0},
    {0xA2, TagAction::Record, annotation<LayoutEndParser>, 0},
    {0xA5, TagAction::Record, annotation<GenericContextParser>, 0},
    {0xA6, TagAction::Record, annotation<GenericParametersParser>, 0},
    {0x90, TagAction::Record, single<CodeLinesParser, &DcuParser::codeLines>, 0},
    {0x91, TagAction::Record, single<LineRangesParser, &DcuParser::lineRanges>, 0},
    {0x92, TagAction::Record, single<StructScopesParser, &DcuParser::structScopes>, 0},
    {0x93, TagAction::Record, single<SymbolInfosParser, &DcuParser::symbolInfos>, 0},
    {0x94, TagAction::Record, single<LocalVariablesParser, &DcuParser::localVariables>, 0},
    {0x98, TagAction::Record, annotation<TablesPairParser>, 0},
    {0x9A, TagAction::Record, annotation<RoutinePairParser>, 0},
    {kAdditionalInfoTag, TagAction::Record, annotation<AdditionalInfoParser>, 0},
    {kNumberingTag, TagAction::Numbering, nullptr, 0},
    // An additional record after a numbering record 0x9E ends the trailer run of the record
    // before it (a generic instance's '*'); it still takes a symbol number.
    {kAdditionalTag, TagAction::Record, annotation<AdditionalParser>, kSymbols},
};

constexpr std::array<const TagEntry *, 256> indexTags() {
  // The empty braces set all 256 entries to nullptr, which is what a tag without a row keeps.
  std::array<const TagEntry *, 256> index{};
  for (const TagEntry &entry : kTags)
    index[entry.tag] = &entry;
  return index;
}

// Its entries point into kTags, which has static storage, so a row returned by findTag stays valid
// for the whole run and may be kept.
constexpr std::array<const TagEntry *, 256> kTagIndex = indexTags();

} // namespace

// A byte cannot exceed 255 and the index has 256 entries, so no range check is needed. Tag 0x28
// gives the routine row with mask 1 | 2 = 3; for a tag without a row the caller must test for
// nullptr before reading the action.
const TagEntry *findTag(std::uint8_t tag) { return kTagIndex[tag]; }

// The bits are tested one by one, so a parser can join several collections, and a mask of 0 adds
// it to none. Mask 7 puts it into the declarations, the block owners and the symbols, in that
// order. A second call with the same parser would append it to the declarations again, as nothing
// here looks for duplicates.
void registerParser(DcuParser &reader, BaseParser *parser, unsigned collections) {
  if (collections & kDeclarations)
    reader.declarations.push_back(parser);
  if (collections & kBlockOwners)
    reader.blockOwners.push_back(parser);
  // Symbols and types go through methods of the unit instead of a plain append, since other code
  // looks them up by number.
  if (collections & kSymbols)
    reader.addSymbol(parser);
  if (collections & kTypes)
    reader.addType(parser);
}

} // namespace unitrev
