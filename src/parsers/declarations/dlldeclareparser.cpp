/*
 * Reads a DLL record and the imports listed in it. A table pairs each import sub-tag with a
 * function that creates the matching parser, and the loop hands every import its owner and symbol
 * number before letting it read its own fields. The raw values are kept only for the debug text.
 */
#include "parsers/declarations/dlldeclareparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/dllimportparser.hpp"
#include "reader/dcuparser.hpp"
#include "reader/subtagtable.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kListEnd = 0x63; // 'c'

struct ImportKind {
  std::uint8_t subTag;
  DllImportParser *(*create)(DcuParser &reader);
};

template <class T> DllImportParser *make(DcuParser &reader) { return reader.create<T>(); }

constexpr ImportKind kImportKinds[] = {
    {0x67, make<DllImportParser>},
    {0xB0, make<DelayedImportParser>},
};

} // namespace

void DllDeclareParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  for (std::uint64_t &value : values)
    value = reader.readPackedUInt();
  for (;;) {
    const std::uint8_t subTag = reader.readUInt8();
    if (subTag == kListEnd)
      return;
    const ImportKind *kind = findSubTag(kImportKinds, subTag);
    // The sub-tag has already been consumed, so its own offset is one less than the reader's
    // position.
    if (kind == nullptr)
      throw DcuException(fmt::format("Unknown DLL import: ${:02X}@${:X} in the DLL record '{}'",
                                     subTag, reader.position() - 1, name));
    DllImportParser *item = kind->create(reader);
    item->owner = this;
    imports.push_back(item);
    // The number is taken before the import parses, as a delayed import reserves a further symbol
    // number while it reads.
    reader.addSymbol(item);
    item->parse(reader);
  }
}

std::string DllDeclareParser::debugFields() const {
  return fmt::format("DLL record: ${:X}, values: {}, {}, {}, {}, {}, {}", recordPosition(),
                     values[0], values[1], values[2], values[3], values[4], values[5]);
}

} // namespace unitrev
