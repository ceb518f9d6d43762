/*
 * Reads a dynamic array type, which holds no element type itself, just the index of an array
 * record. The definition text goes through that record to reach the element type.
 */
#include "parsers/types/dynamicarraydefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/types/arraydefineparser.hpp"

namespace unitrev {

void DynamicArrayDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  arrayType = reader.readPackedUInt();
  extra1 = reader.readPackedUInt();
}

std::string DynamicArrayDefineParser::definitionText() const {
  // Both steps may give null, for a missing type or one that is no array; the text then names
  // arrayType itself.
  const TypeDefineParser *definition = definitionOf(reader().typeAt(arrayType));
  const ArrayDefineParser *array = definition != nullptr ? definition->asArray() : nullptr;
  return fmt::format(FMT_COMPILE("array of {}"),
                     nestedTypeName(array != nullptr ? array->elementType : arrayType));
}

void DynamicArrayDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(
      fmt::format(FMT_COMPILE("dynamic array: {}, array type index: {}, extra1: {}"),
                  headerDebugFields(), arrayType, extra1));
}

} // namespace unitrev
