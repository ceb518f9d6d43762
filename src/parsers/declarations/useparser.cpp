#include "parsers/declarations/useparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/declarations/importbaseparser.hpp"
#include "reader/dcuparser.hpp"
#include "reader/subtagtable.hpp"
#include "reader/usedunits.hpp"

namespace unitrev {
namespace {

struct ImportKind {
  std::uint8_t subTag;
  ImportBaseParser *(*create)(DcuParser &reader);
  bool isType;
};

template <class T> ImportBaseParser *make(DcuParser &reader) { return reader.create<T>(); }

constexpr ImportKind kImportKinds[] = {
    {0x66, make<ImportTypeParser>, true},
    {0x67, make<ImportAddressParser>, false},
    {0x68, make<ImportTypeRedefineParser>, true},
    {0x6E, make<ImportNamedTypeParser>, true},
};

} // namespace

void UseParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  // Any other byte ends the record and stays consumed.
  while (const ImportKind *kind = findSubTag(kImportKinds, reader.readUInt8())) {
    ImportBaseParser *item = kind->create(reader);
    if (kind->isType)
      reader.addType(item);
    item->owner = this;
    imports.push_back(item);
    reader.addSymbol(item);
    item->parse(reader);
  }
  // The used unit is read now, while this unit's records are still few: read in the middle of
  // this unit's text, the records of both would be in memory at once.
  if (UsedUnits *units = reader.usedUnits()) {
    std::string problem;
    units->find(name, problem);
  }
}

std::uint32_t UseParser::sectionMask() const {
  switch (useTag) {
  case kInterfaceUses:
    return kInterface;
  case kImplementationUses:
    return kImplementation;
  default:
    return kNoSection;
  }
}

DcuStringArray UseParser::text() const {
  DcuStringArray lines;
  for (const ImportBaseParser *item : imports) {
    // The value of an 'n' import is not understood: shown raw (the clause is in a comment).
    if (const auto *named = dynamic_cast<const ImportNamedTypeParser *>(item))
      lines.addLine(fmt::format(FMT_COMPILE("{} [n ${:X}]"), named->name, named->value));
    else
      lines.addLine(item->name);
  }
  return lines;
}

} // namespace unitrev
