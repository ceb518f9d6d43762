#include "parsers/types/typedefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

namespace unitrev {
namespace {

// Real units nest anonymous types a few levels deep (an array of arrays of a subrange).
constexpr int kMaxNesting = 64;

// Depth of the definition texts being written on this thread; it only lives while one
// outermost text is built, and is back at 0 afterwards, even after a failure.
thread_local int nesting = 0;

class NestingGuard {
public:
  explicit NestingGuard(std::uint32_t recordPosition) {
    if (nesting >= kMaxNesting)
      throw DcuException(fmt::format(
          FMT_COMPILE("The type at ${:X} refers to itself or nests more than {} types deep."),
          recordPosition, kMaxNesting));
    ++nesting;
  }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard &) = delete;
  NestingGuard &operator=(const NestingGuard &) = delete;
};

} // namespace

void TypeDefineParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  dataSize = reader.readPackedUInt();
  size = reader.readPackedUInt();
  extra = reader.readPackedUInt();
  dataOffset = reader.readPackedUInt();
}

const GenericParametersParser *TypeDefineParser::genericParameters() const {
  return genericParameter != 0 ? reader().genericParameters(genericParameter) : nullptr;
}

void TypeDefineParser::writeDeclaration(DcuStringArray &lines, std::string_view name,
                                        int indent) const {
  lines.addLine(declarationLine(name), indent);
}

void TypeDefineParser::writeNestedDeclaration(DcuStringArray &lines, std::string_view name,
                                              int indent) const {
  const NestingGuard guard(recordPosition());
  writeDeclaration(lines, name, indent);
}

std::string TypeDefineParser::declarationLine(std::string_view name) const {
  return fmt::format(FMT_COMPILE("{} = {};"), name, definitionText());
}

std::string TypeDefineParser::headerDebugFields() const {
  return fmt::format(FMT_COMPILE("dataSize: ${:X}, size: {}, extra: ${:X}, dataOffset: ${:X}"),
                     dataSize, size, extra, dataOffset);
}

std::string TypeDefineParser::nestedTypeName(std::uint64_t index) const {
  const NestingGuard guard(recordPosition());
  return reader().typeName(index);
}

} // namespace unitrev
