#include "parsers/types/genericinstancename.hpp"

#include <array>

namespace unitrev {
namespace {

constexpr std::uint64_t kInstanceFlag = 0x04;
// Instances are nested a few levels deep in real units; deeper names are kept as they are.
constexpr int kMaxDepth = 32;

// Units whose declarations the program writes without their unit name.
constexpr std::array<std::string_view, 2> kUnqualifiedUnits = {"System", "SysInit"};

// The length of "Unit." when name starts with unit and a point, else 0.
std::size_t qualifierOf(std::string_view name, std::string_view unit) {
  return !unit.empty() && name.size() > unit.size() && name.starts_with(unit) &&
                 name[unit.size()] == '.'
             ? unit.size() + 1
             : 0;
}

struct NameContext {
  std::string_view unitName;
  const std::unordered_set<std::string_view> *parameterNames;
};

// The type name at name[at] as the source writes it, up to the ',' or '>' that ends it (not
// consumed): without the qualification by the unit itself or by System, with ", " between
// arguments.
std::string typeText(std::string_view name, std::size_t &at, const NameContext &context,
                     int depth) {
  if (depth > kMaxDepth) {
    const std::size_t start = at;
    at = name.size();
    return std::string(name.substr(start));
  }
  const std::size_t own = qualifierOf(name.substr(at), context.unitName);
  std::size_t qualifier = own;
  for (const std::string_view unit : kUnqualifiedUnits)
    if (qualifier == 0)
      qualifier = qualifierOf(name.substr(at), unit);
  at += qualifier;
  std::string text;
  std::size_t lastDot = std::string::npos;
  while (at < name.size() && name[at] != ',' && name[at] != '>') {
    const char c = name[at++];
    if (c == '.')
      lastDot = text.size();
    text += c;
    if (c != '<')
      continue;
    for (;;) {
      text += typeText(name, at, context, depth + 1);
      if (at >= name.size() || name[at] != ',')
        break;
      // The compiler writes the arguments without a space; the source puts one after ','.
      text += ", ";
      ++at;
    }
    if (at < name.size()) {
      text += '>';
      ++at;
    }
  }
  // A parameter of the unit's own generics, named through its generic or routine
  // ("Generics.Collections.TList<T>.T", "Generics.Collections.TArray.Sort.T"), is written by
  // its name, as inside the generic.
  if (own != 0 && lastDot != std::string::npos && context.parameterNames != nullptr &&
      context.parameterNames->contains(std::string_view(text).substr(lastDot + 1)))
    return text.substr(lastDot + 1);
  return text;
}

} // namespace

bool GenericInstanceName::marksInstance(std::uint64_t flag3) {
  return (flag3 & kInstanceFlag) != 0;
}

bool GenericInstanceName::isInstance(std::string_view name, std::uint64_t flag3) {
  return marksInstance(flag3) || name.starts_with('{');
}

std::string
GenericInstanceName::pascalName(std::string_view name, std::string_view unitName,
                                const std::unordered_set<std::string_view> *parameterNames) {
  if (name.find('{') == std::string_view::npos)
    return std::string(name);
  std::string bare;
  for (std::size_t at = 0; at < name.size();) {
    if (name[at] != '{') {
      bare += name[at++];
      continue;
    }
    const std::size_t close = name.find('}', at);
    if (close == std::string_view::npos)
      return std::string(name); // not of the form the compiler writes
    at = close + 1;
  }
  const NameContext context{unitName, parameterNames};
  std::string text;
  for (std::size_t at = 0; at < bare.size();) {
    text += typeText(bare, at, context, 0);
    if (at < bare.size())
      text += bare[at++]; // a stray ',' or '>' at the outer level
  }
  return text;
}

} // namespace unitrev
