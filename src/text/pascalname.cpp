#include "text/pascalname.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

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

// Where the words of each first letter start in kReservedWords, which is in alphabetical
// order: those of letter c are from kFirstWordOf[c - 'a'] up to kFirstWordOf[c - 'a' + 1].
constexpr std::array<std::uint8_t, 27> kFirstWordOf = [] {
  std::array<std::uint8_t, 27> first{};
  std::size_t word = 0;
  for (std::size_t letter = 0; letter <= 26; ++letter) {
    while (word < kReservedWords.size() &&
           static_cast<std::size_t>(kReservedWords[word].front() - 'a') < letter)
      ++word;
    first[letter] = static_cast<std::uint8_t>(word);
  }
  return first;
}();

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
  if (name.empty())
    return false;
  const char first = lowerCase(name.front());
  if (first < 'a' || first > 'z')
    return false;
  // A handful of words share a first letter; most names differ from them in length.
  const auto letter = static_cast<std::size_t>(first - 'a');
  for (std::size_t word = kFirstWordOf[letter]; word < kFirstWordOf[letter + 1]; ++word)
    if (kReservedWords[word].size() == name.size() && sameIdentifier(kReservedWords[word], name))
      return true;
  return false;
}

bool PascalName::sameIdentifier(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, lowerCase, lowerCase);
}

bool PascalName::identifierLess(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(a, b, {}, lowerCase, lowerCase);
}

void PascalName::appendIdentifier(std::string &out, std::string_view name) {
  if (!isPlainPart(name)) {
    out += name;
    return;
  }
  // The class constructor or destructor (class constructor Create) carries its mark at the
  // end, which the source does not spell.
  if (name.size() > 1 && name.back() == '@')
    name.remove_suffix(1);
  // No reserved word holds an "@" or a "_", so the name before the replacement tells.
  if (isReservedWord(name))
    out += '&';
  const std::size_t start = out.size();
  out += name;
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '@', '_');
}

std::string PascalName::identifier(std::string_view name) {
  std::string result;
  appendIdentifier(result, name);
  return result;
}

std::string PascalName::qualified(std::string_view name) {
  std::string result;
  for (std::size_t start = 0;;) {
    const std::size_t dot = name.find('.', start);
    appendIdentifier(result, name.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos)
      return result;
    result += '.';
    start = dot + 1;
  }
}

} // namespace unitrev
