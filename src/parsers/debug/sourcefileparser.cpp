#include "parsers/debug/sourcefileparser.hpp"

#include <fmt/format.h>

#include "parsers/declarations/dcuflagsparser.hpp"

namespace unitrev {

std::string unitNameOf(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("\\/");
  if (slash != std::string_view::npos)
    fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

namespace {

// The main source file names the unit when the flags record gives no name, or only the first
// segment of a dotted one ("Generics" for Generics.Collections.pas). Otherwise the flags
// record's spelling stands, which may differ from the file's in case.
bool namesTheUnit(const DcuParser &reader, std::string_view fileUnitName) {
  if (reader.dcuFlags == nullptr || reader.dcuFlags->name.empty())
    return true;
  const std::string_view flagsName = reader.dcuFlags->name;
  return fileUnitName.size() > flagsName.size() && fileUnitName.starts_with(flagsName) &&
         fileUnitName[flagsName.size()] == '.';
}

} // namespace

void SourceFileParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  const std::string_view fileName = reader.readShortString();
  reader.readUInt32();
  if (reader.readPackedUInt() == 0 && namesTheUnit(reader, unitNameOf(fileName)))
    reader.unitName = unitNameOf(fileName);
}

std::string_view SourceFileParser::name() const {
  ByteReader values(reader().bytes(), recordPosition() + 1);
  return values.readShortString();
}

ByteReader SourceFileParser::afterName() const {
  ByteReader values(reader().bytes(), recordPosition() + 1);
  values.readShortString();
  return values;
}

DosDateTime SourceFileParser::modifiedAt() const {
  return decodeDosDateTime(afterName().readUInt32());
}

std::uint64_t SourceFileParser::number() const {
  ByteReader values = afterName();
  values.readUInt32();
  return values.readPackedUInt();
}

DcuStringArray SourceFileParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug)
    lines.addLineComment(
        fmt::format("{:03} {} last modified at: {}", number(), name(), modifiedAt().toText()));
  return lines;
}

} // namespace unitrev
