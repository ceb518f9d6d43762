#include "reader/tagtable.hpp"

#include <array>

#include "parsers/debug/sourcefileparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

template <class T> BaseParser *make(DcuParser &reader) { return reader.create<T>(); }

// A record of which the unit keeps one: a later one replaces the earlier.
template <class T, T *DcuParser::*Field> BaseParser *single(DcuParser &reader) {
  return reader.*Field = reader.create<T>();
}

// A record that also joins a typed list of the unit model.
template <class T, std::vector<T *> DcuParser::*List> BaseParser *listed(DcuParser &reader) {
  T *parser = reader.create<T>();
  (reader.*List).push_back(parser);
  return parser;
}

constexpr unsigned kDeclaration = kDeclarations | kBlockOwners | kSymbols;
constexpr unsigned kBlockType = kBlockOwners | kTypes;

constexpr TagEntry kTags[] = {
    {0x61, TagAction::EndOfUnit, nullptr, 0},
    {0x6C, TagAction::CodeBlock, nullptr, 0},
    {0x70, TagAction::Record, listed<SourceFileParser, &DcuParser::sourceFiles>, 0},
};

constexpr std::array<const TagEntry *, 256> indexTags() {
  std::array<const TagEntry *, 256> index{};
  for (const TagEntry &entry : kTags)
    index[entry.tag] = &entry;
  return index;
}

constexpr std::array<const TagEntry *, 256> kTagIndex = indexTags();

} // namespace

const TagEntry *findTag(std::uint8_t tag) { return kTagIndex[tag]; }

void registerParser(DcuParser &reader, BaseParser *parser, unsigned collections) {
  if (collections & kDeclarations) reader.declarations.push_back(parser);
  if (collections & kBlockOwners) reader.blockOwners.push_back(parser);
  if (collections & kSymbols) reader.symbols.push_back(parser);
  if (collections & kTypes) reader.types.push_back(parser);
}

} // namespace unitrev
