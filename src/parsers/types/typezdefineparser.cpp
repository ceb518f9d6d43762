#include "parsers/types/typezdefineparser.hpp"

#include <charconv>
#include <fmt/format.h>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

void TypeZDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  generic = reader.readPackedUInt();
  reader.readCounted([&] { arguments.push_back(reader.readPackedUInt()); });
  instance = reader.readPackedUInt();
}

std::string TypeZDefineParser::definitionText() const {
  // Only a declared name is the instance's name; an anonymous type would be written out in
  // full, which is no name of it.
  if (const auto *named = definitionOf(reader().typeAt(instance));
      named != nullptr && named != this && !isHiddenName(named->declaredName()))
    return nestedTypeName(instance);
  if (reader().typeAt(generic) == nullptr)
    return "Unknown";
  // A generic's name ends in a backquote and the number of its type parameters.
  const std::string name = nestedTypeName(generic);
  const std::size_t quote = name.rfind('`');
  std::size_t count = 0;
  if (quote == std::string::npos || arguments.empty() ||
      std::from_chars(name.data() + quote + 1, name.data() + name.size(), count).ptr !=
          name.data() + name.size() ||
      count != arguments.size())
    return "Unknown";
  std::string text = name.substr(0, quote) + "<";
  for (std::size_t i = 0; i < arguments.size(); ++i)
    text += (i == 0 ? "" : ", ") + nestedTypeName(arguments[i]);
  return text + ">";
}

void TypeZDefineParser::writeDebugLines(DcuStringArray &lines) const {
  lines.addLineComment(
      fmt::format("generic instance: {}, value1: {}, generic: {}, arguments: [{}], instance: {}",
                  headerDebugFields(), value1, generic, fmt::join(arguments, ", "), instance));
}

} // namespace unitrev
