/*
 * Reads an array or short string record and writes the type as Pascal array text.
 */
#include "parsers/types/arraydefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

namespace unitrev {
namespace {

constexpr std::uint8_t kPackedFlag = 0x01;

} // namespace

void ArrayDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  flags = reader.readUInt8();
  indexType = reader.readPackedUInt();
  elementType = reader.readPackedUInt();
  // isShortString has to be set before parse runs, or extra1 stays unread and the reader stops
  // short of the record's end.
  if (isShortString)
    extra1 = reader.readPackedUInt();
}

std::string ArrayDefineParser::definitionText() const {
  return fmt::format(FMT_COMPILE("{}array [{}] of {}"), (flags & kPackedFlag) != 0 ? "packed " : "",
                     nestedTypeName(indexType), nestedTypeName(elementType));
}

} // namespace unitrev
