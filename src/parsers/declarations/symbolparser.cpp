#include "parsers/declarations/symbolparser.hpp"

#include "parsers/declarations/optionalbyte.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kRunByte = 0x63; // 'c'

} // namespace

void SymbolParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  symbolValue = reader.readPackedUInt();
  while (takeOptionalByte(reader, kRunByte)) {
  }
  trailers = readTrailers(reader);
}

} // namespace unitrev
