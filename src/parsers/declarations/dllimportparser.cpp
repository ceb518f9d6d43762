/*
 * Reads the two kinds of DLL import, which share the name and the stamp and differ in what
 * follows, and formats their raw fields for debug texts.
 */
#include "parsers/declarations/dllimportparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/optionalbyte.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kExtensionTag = 0x9F;

} // namespace

void DllImportParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  stamp = reader.readUInt32();
  if (takeOptionalByte(reader, kExtensionTag)) {
    extraTag = kExtensionTag;
    extraValue = reader.readUInt32();
  }
}

std::string DllImportParser::debugFields() const {
  // The tag decides, not the value, so an extension that holds 0 is still shown.
  return extraTag != 0 ? fmt::format("stamp: ${:X}, extra: ${:X}", stamp, extraValue)
                       : fmt::format("stamp: ${:X}", stamp);
}

// Does not go through the base import's parse, because a packed symbol number follows the stamp
// here instead of the optional extension.
void DelayedImportParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  stamp = reader.readUInt32();
  routineSymbol = reader.readPackedUInt();
  reader.reserveSymbol(routineSymbol, this);
}

std::string DelayedImportParser::debugFields() const {
  return fmt::format("stamp: ${:X}, routine: {}", stamp, routineSymbol);
}

} // namespace unitrev
