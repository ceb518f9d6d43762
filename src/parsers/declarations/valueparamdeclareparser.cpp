#include "parsers/declarations/valueparamdeclareparser.hpp"

#include <fmt/format.h>
#include <typeinfo>

#include "parsers/types/voiddefineparser.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev {

std::string_view ValueParamDeclareParser::kindKeyword() const {
  return (flag1 & kWritableParamFlag) == 0 ? "const" : "";
}

std::string ValueParamDeclareParser::declaredText() const {
  return declaredText(reader().typeName(typeIndex));
}

std::string ValueParamDeclareParser::declaredText(std::string_view typeText) const {
  const std::string_view keyword = kindKeyword();
  const BaseParser *type = reader().typeAt(typeIndex);
  const bool untyped = type != nullptr && typeid(*type) == typeid(VoidDefineParser);
  const std::string typed = untyped ? std::string(name) : fmt::format("{}: {}", name, typeText);
  return keyword.empty() ? typed : fmt::format("{} {}", keyword, typed);
}

DcuStringArray ValueParamDeclareParser::text() const {
  DcuStringArray lines;
  const bool debug = reader().settings().debug;
  const std::string fields = debugFields(static_cast<std::uint64_t>(offset));
  const std::string declared = declaredText();
  if (hasVisibleName())
    lines.addLine(debug ? fmt::format("{}{{ {} }}", declared, fields) : declared);
  else if (debug)
    lines.addComment(fmt::format("{}; {}", declared, fields));
  return lines;
}

} // namespace unitrev
