#include "parsers/types/genericinstancename.hpp"

#include <array>

namespace unitrev {
namespace {

constexpr std::uint64_t kInstanceFlag = 0x04;

// Units whose declarations the program writes without their unit name.
constexpr std::array<std::string_view, 2> kUnqualifiedUnits = {"System", "SysInit"};

// The length of "Unit." when name starts with one of the units written without it, else 0.
std::size_t unneededQualifier(std::string_view name, std::string_view unitName) {
  const auto qualifierOf = [name](std::string_view unit) -> std::size_t {
    return !unit.empty() && name.size() > unit.size() && name.starts_with(unit) &&
                   name[unit.size()] == '.'
               ? unit.size() + 1
               : 0;
  };
  if (const std::size_t own = qualifierOf(unitName); own != 0)
    return own;
  for (const std::string_view unit : kUnqualifiedUnits)
    if (const std::size_t qualifier = qualifierOf(unit); qualifier != 0)
      return qualifier;
  return 0;
}

} // namespace

bool GenericInstanceName::marksInstance(std::uint64_t flag3) {
  return (flag3 & kInstanceFlag) != 0;
}

std::string GenericInstanceName::pascalName(std::string_view name, std::string_view unitName) {
  if (name.find('{') == std::string_view::npos)
    return std::string(name);
  std::string text;
  // At the start of a type name: the whole name, or an argument after '<' or ','.
  bool atTypeStart = true;
  for (std::size_t at = 0; at < name.size();) {
    if (name[at] == '{') {
      const std::size_t close = name.find('}', at);
      if (close == std::string_view::npos)
        return std::string(name); // not of the form the compiler writes
      at = close + 1;
      continue;
    }
    if (atTypeStart) {
      atTypeStart = false;
      at += unneededQualifier(name.substr(at), unitName);
      continue;
    }
    const char c = name[at++];
    text += c;
    if (c == '<' || c == ',') {
      // The compiler writes the arguments without a space; the source puts one after ','.
      if (c == ',')
        text += ' ';
      atTypeStart = true;
    }
  }
  return text;
}

} // namespace unitrev
