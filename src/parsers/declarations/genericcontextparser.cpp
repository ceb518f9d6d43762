#include "parsers/declarations/genericcontextparser.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "parsers/declarations/debugnote.hpp"
#include "parsers/declarations/genericparametersparser.hpp"

namespace unitrev {
namespace {

// a, n and the n values, all kept for the debug text. The list grows as values are read.
void readValueList(GenericContextParser &context, DcuParser &reader) {
  context.values.push_back(reader.readPackedUInt());
  const std::uint64_t count = reader.readPackedUInt();
  context.values.push_back(count);
  for (std::uint64_t i = 0; i < count; ++i)
    context.values.push_back(reader.readPackedUInt());
}

// The symbol number of the first parameter of the list that the type before it is declared
// with.
void readOneValue(GenericContextParser &context, DcuParser &reader) {
  context.values.push_back(reader.readPackedUInt());
  reader.noteGenericContext(context.recordPosition(), context.values.back());
}

void readParameters(GenericContextParser &context, DcuParser &reader) {
  context.parameters = reader.create<GenericParametersParser>();
  context.parameters->parse(reader);
}

struct SubKind {
  std::uint8_t tag;
  void (*read)(GenericContextParser &context, DcuParser &reader);
};

constexpr SubKind kSubKinds[] = {
    {kGenericParametersTag, readParameters},
    {0xA7, readValueList},
    {0xA8, readOneValue},
};

} // namespace

void GenericContextParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  subKind = reader.readUInt8();
  for (const SubKind &kind : kSubKinds) {
    if (kind.tag == subKind) {
      kind.read(*this, reader);
      return;
    }
  }
  throw DcuException(
      fmt::format("Unknown generic context kind: ${:02X}@${:X}", subKind, reader.position() - 1));
}

std::string GenericContextParser::debugNote() const {
  if (parameters != nullptr)
    return fmt::format("generic context ${:02X}: {}", subKind, parameters->debugNote());
  return fmt::format("generic context ${:02X}: {}", subKind, fmt::join(values, " "));
}

DcuStringArray GenericContextParser::text() const { return debugNoteText(reader(), debugNote()); }

} // namespace unitrev
