/*
 * Builds the heading text of one parameter from the fields that the variable layout has read.
 * headingPart picks between the visible and the hidden form, and declaredText puts together
 * keyword, name and type, asking the virtual kindKeyword so that by-reference parameters reuse the
 * same code. Open arrays are recognised here from their index range and replace whatever type text
 * the caller passed.
 */
#include "parsers/declarations/valueparamdeclareparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/declarations/importbaseparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/types/arraydefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"

#include "reader/dcuparser.hpp"
#include "text/pascalcomment.hpp"
#include "text/pascalname.hpp"

namespace unitrev {
namespace {

// The type of an open array parameter: an anonymous array whose index range is 0 .. -1 (the
// length comes with the call); nullptr for every other type.
const ArrayDefineParser *openArray(const DcuParser &unit, std::uint64_t typeIndex) {
  const TypeDefineParser *definition = definitionOf(unit.typeAt(typeIndex));
  const ArrayDefineParser *array = definition != nullptr ? definition->asArray() : nullptr;
  // Short strings share the array record, so they are ruled out before the index type is looked
  // at.
  if (array == nullptr || array->isShortString)
    return nullptr;
  const auto *range = dynamic_cast<const RangeDefineParser *>(unit.typeAt(array->indexType));
  // The range 0 .. -1 holds -1 - 0 + 1 = 0 elements, while 0 .. 0 holds one and stays an ordinary
  // array.
  return range != nullptr && range->low == 0 && range->high == -1 ? array : nullptr;
}

// "array of T"; "array of const" for the elements System.TVarRec.
std::string openArrayText(const DcuParser &unit, const ArrayDefineParser &array) {
  const BaseParser *element = unit.typeAt(array.elementType);
  const ImportBaseParser *import = element != nullptr ? element->asImport() : nullptr;
  if (import != nullptr && import->owner != nullptr && import->owner->name == "System" &&
      import->name == "TVarRec")
    return "array of const";
  return "array of " + unit.typeName(array.elementType);
}

} // namespace

std::string_view ValueParamDeclareParser::kindKeyword() const {
  return (flag1 & kWritableParamFlag) == 0 ? "const" : "";
}

std::string ValueParamDeclareParser::declaredText() const {
  return declaredText(reader().typeName(typeIndex));
}

std::string ValueParamDeclareParser::declaredText(std::string_view typeText) const {
  const std::string_view keyword = kindKeyword();
  std::string text(keyword);
  // A plain value parameter has no keyword, and the test keeps a leading space out of its text.
  if (!keyword.empty())
    text += ' ';
  PascalName::appendIdentifier(text, name);
  // An untyped parameter ends after its name, as in "const Buffer", so this test must come before
  // the colon is added.
  if (isVoidType(reader().typeAt(typeIndex)))
    return text;
  text += ": ";
  if (const ArrayDefineParser *open = openArray(reader(), typeIndex))
    text += openArrayText(reader(), *open);
  else
    text += typeText;
  return text;
}

std::string ValueParamDeclareParser::headingPart(bool debug) const {
  if (hasVisibleName()) {
    std::string text = declaredText();
    if (debug)
      text += PascalComment::around(debugFields(static_cast<std::uint64_t>(offset)));
    // As a builder's line keeps it.
    text.resize(rightTrim(text).size());
    return text;
  }
  if (!debug)
    return {};
  // A hidden name has no place in Pascal code, so the whole declaration goes into the comment
  // together with its fields.
  const std::string comment = fmt::format(FMT_COMPILE("{}; {}"), declaredText(),
                                          debugFields(static_cast<std::uint64_t>(offset)));
  const std::string_view body = trim(comment);
  return body.empty() ? std::string() : PascalComment::around(body);
}

DcuStringArray ValueParamDeclareParser::text() const {
  DcuStringArray lines;
  lines.addLine(headingPart(reader().settings().debug));
  return lines;
}

} // namespace unitrev
