#include "parsers/declarations/symbolparser.hpp"

#include "parsers/declarations/optionalbyte.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kRunByte = 0x63;   // 'c'
constexpr std::uint8_t kEndMarker = 0x6A; // 'j'

} // namespace

void SymbolParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  symbolValue = reader.readPackedUInt();
  while (takeOptionalByte(reader, kRunByte)) {
  }
  takeOptionalByte(reader, kEndMarker);
}

} // namespace unitrev
