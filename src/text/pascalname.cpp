#include "text/pascalname.hpp"

#include <algorithm>
#include <array>

namespace unitrev {
namespace {

// Delphi's reserved words, in lower case. Directives (absolute, message, ...) are no reserved
// words and may name things as they are.
constexpr std::array<std::string_view, 65> kReservedWords = {
    "and",
    "array",
    "as",
    "asm",
    "begin",
    "case",
    "class",
    "const",
    "constructor",
    "destructor",
    "dispinterface",
    "div",
    "do",
    "downto",
    "else",
    "end",
    "except",
    "exports",
    "file",
    "finalization",
    "finally",
    "for",
    "function",
    "goto",
    "if",
    "implementation",
    "in",
    "inherited",
    "initialization",
    "inline",
    "interface",
    "is",
    "label",
    "library",
    "mod",
    "nil",
    "not",
    "object",
    "of",
    "or",
    "out",
    "packed",
    "procedure",
    "program",
    "property",
    "raise",
    "record",
    "repeat",
    "resourcestring",
    "set",
    "shl",
    "shr",
    "string",
    "then",
    "threadvar",
    "to",
    "try",
    "type",
    "unit",
    "until",
    "uses",
    "var",
    "while",
    "with",
    "xor",
};

bool isPlainPart(std::string_view part) {
  // The C locale's alphanumerics, without a call per character.
  return !part.empty() && std::ranges::all_of(part, [](char c) {
    const char lower = PascalName::lowerCase(c);
    return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           static_cast<unsigned char>(c) >= 0x80;
  });
}

} // namespace

bool PascalName::isReservedWord(std::string_view name) {
  constexpr std::size_t kLongest = 14;
  if (name.size() > kLongest)
    return false;
  char lower[kLongest];
  std::ranges::transform(name, lower, lowerCase);
  // The words are in alphabetical order.
  return std::ranges::binary_search(kReservedWords, std::string_view(lower, name.size()));
}

bool PascalName::sameIdentifier(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, lowerCase, lowerCase);
}

bool PascalName::identifierLess(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(a, b, {}, lowerCase, lowerCase);
}

std::string PascalName::identifier(std::string_view name) {
  if (!isPlainPart(name))
    return std::string(name);
  // The class constructor or destructor (class constructor Create) carries its mark at the
  // end, which the source does not spell.
  if (name.size() > 1 && name.back() == '@')
    name.remove_suffix(1);
  // No reserved word holds an "@" or a "_", so the name before the replacement tells.
  std::string result = isReservedWord(name) ? "&" : "";
  result += name;
  std::ranges::replace(result, '@', '_');
  return result;
}

std::string PascalName::qualified(std::string_view name) {
  std::string result;
  for (std::size_t start = 0;;) {
    const std::size_t dot = name.find('.', start);
    result += identifier(name.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos)
      return result;
    result += '.';
    start = dot + 1;
  }
}

} // namespace unitrev
