#include "parsers/debug/resourcefileparser.hpp"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace unitrev {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The extension of a form file of the unit itself (".dfm" in any case, as stored), or an
// empty text for any other file. Windows file names ignore case.
std::string_view ownFormExtension(std::string_view fileName, std::string_view unitName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || unitName.empty())
    return {};
  const std::string_view extension = fileName.substr(dot);
  if (!equalsIgnoringCase(extension, ".dfm") ||
      !equalsIgnoringCase(fileName.substr(0, dot), unitName))
    return {};
  return extension;
}

} // namespace

std::string directiveArgument(std::string_view fileName) {
  if (fileName.find(' ') == std::string_view::npos)
    return std::string(fileName);
  return fmt::format("'{}'", fileName);
}

DcuStringArray ResourceFileParser::directiveText() const {
  DcuStringArray lines;
  const std::string_view extension = ownFormExtension(name(), reader().unitName);
  lines.addLine(extension.empty() ? fmt::format("{{$R {}}}", directiveArgument(name()))
                                  : fmt::format("{{$R *{}}}", extension));
  return lines;
}

} // namespace unitrev
