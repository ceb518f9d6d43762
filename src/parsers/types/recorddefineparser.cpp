#include "parsers/types/recorddefineparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/nameparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"

namespace unitrev {
namespace {

// Records written inside declarations are small in real units; the limit keeps records of
// records of records (each field a further record) from growing without end.
constexpr std::size_t kMaxInlineText = 4096;

} // namespace

void RecordDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  alignment = reader.readUInt8();
  layoutFlags = reader.readUInt8();
  value4 = reader.readPackedUInt();
  endValue = reader.readPackedUInt();
  value6 = reader.readPackedUInt();
  value7 = reader.readPackedUInt();
  readMembers(reader, false);
}

std::string RecordDefineParser::openingText() const {
  return isPacked() ? "packed record" : "record";
}

std::string RecordDefineParser::definitionText() const {
  std::string text = openingText();
  // A declared record is written by its declaration (others use its name). Before the names
  // are known (texts asked for while the unit is read) a record may reach itself through a
  // pointer field; inside itself it is then just its opening.
  if (!isHiddenName(declaredName()) || writingFields_)
    return text;
  writingFields_ = true;
  const struct Reset {
    bool &flag;
    ~Reset() { flag = false; }
  } reset{writingFields_};
  // Fields only: a record written inside another declaration has no other members.
  for (const MemberParser *member : members) {
    if (const auto *field = dynamic_cast<const FieldMemberParser *>(member))
      fmt::format_to(std::back_inserter(text), " {}: {};", field->name,
                     nestedTypeName(field->typeIndex));
    if (text.size() > kMaxInlineText)
      throw DcuException(fmt::format("The record type at ${:X} is too large to be written inside "
                                     "a declaration.",
                                     recordPosition()));
  }
  return text + " end";
}

DcuStringArray RecordDefineParser::debugLines() const {
  DcuStringArray lines = StructuredDefineParser::debugLines();
  // The unit gives neither the selector nor the case labels of a variant part (`case Integer
  // of 0: (...)`), so its fields are written in record order; only their offsets show it.
  const FieldMemberParser *previous = nullptr;
  for (const MemberParser *member : members)
    if (const auto *field = dynamic_cast<const FieldMemberParser *>(member)) {
      if (previous != nullptr && field->offset <= previous->offset)
        lines.addLine(
            fmt::format("//   variant part: {} at offset {} overlaps the fields before it",
                        field->name, field->offset));
      previous = field;
    }
  return lines;
}

std::string RecordDefineParser::headerFields() const {
  return fmt::format("value1: {}, alignment: {}, layout flags: ${:X}, value4: {}, end value: {}, "
                     "values: {} {}",
                     value1, alignment, layoutFlags, value4, endValue, value6, value7);
}

} // namespace unitrev
