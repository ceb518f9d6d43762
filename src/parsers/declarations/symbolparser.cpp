#include "parsers/declarations/symbolparser.hpp"

#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/optionalbyte.hpp"
#include "parsers/declarations/trailerrun.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kRunByte = 0x63; // 'c'

} // namespace

void SymbolParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  const std::uint64_t flag1 = reader.readPackedUInt();
  reader.readPackedUInt(); // flag2
  reader.readPackedUInt(); // flag3
  exported_ = (flag1 & kInterfaceFlag) != 0;
  if (exported_)
    hash_ = reader.readUInt32();
  reader.readPackedUInt(); // the symbol's value
  while (takeOptionalByte(reader, kRunByte)) {
  }
  readTrailers(reader); // its additional records take their numbers
}

} // namespace unitrev
