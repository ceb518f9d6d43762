#include "driver/filepattern.hpp"

#include <algorithm>
#include <fmt/format.h>

#include "driver/common.hpp"

namespace unitrev {
namespace {

constexpr std::size_t kNone = std::u32string::npos;

// A byte that is not part of valid UTF-8 stands for itself, above every code point, so it
// equals only the same byte.
constexpr char32_t kInvalidByte = 0x110000;

// Simple case folding of the letters of the scripts a unit's file name is likely to use:
// Latin (Basic, Latin-1, Extended-A), Greek and Cyrillic. Ranges marked alternate hold
// upper/lower pairs, the upper-case letter at the range's parity.
struct Fold {
  char32_t first;
  char32_t last;
  int delta;
  bool alternate;
};

constexpr Fold kFolds[] = {
    {U'A', U'Z', 0x20, false},     {0x00C0, 0x00D6, 0x20, false},
    {0x00D8, 0x00DE, 0x20, false}, {0x0100, 0x012F, 1, true},
    {0x0132, 0x0137, 1, true},     {0x0139, 0x0148, 1, true},
    {0x014A, 0x0177, 1, true},     {0x0178, 0x0178, 0x00FF - 0x0178, false},
    {0x0179, 0x017E, 1, true},     {0x0391, 0x03A1, 0x20, false},
    {0x03A3, 0x03AB, 0x20, false}, {0x0400, 0x040F, 0x50, false},
    {0x0410, 0x042F, 0x20, false}, {0x0460, 0x0481, 1, true},
    {0x048A, 0x04BF, 1, true},
};

char32_t fold(char32_t c) {
  if (c == U'\\')
    return U'/';
  for (const Fold &range : kFolds) {
    if (c >= range.first && c <= range.last && (!range.alternate || (c - range.first) % 2 == 0))
      return static_cast<char32_t>(static_cast<int>(c) + range.delta);
  }
  return c;
}

// The characters of a UTF-8 text, case-folded. Overlong forms, surrogates and values past
// U+10FFFF are not characters: their bytes stand for themselves.
std::u32string decodeFolded(std::string_view text) {
  std::u32string result;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      length = 1;
      value = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1Fu;
      minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0Fu;
      minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07u;
      minimum = 0x10000;
    }
    bool valid = length != 0 && length <= text.size() - at;
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      valid = (next & 0xC0u) == 0x80u;
      value = (value << 6) | (next & 0x3Fu);
    }
    valid = valid && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    if (valid) {
      result += fold(value);
      at += length;
    } else {
      result += kInvalidByte + lead;
      ++at;
    }
  }
  return result;
}

// The index of the ']' that closes the set opened at open, or kNone. A ']' right after the
// '[' or "[!" is a member, so "[]]" is the set of ']'.
std::size_t setEnd(const std::u32string &text, std::size_t open) {
  std::size_t at = open + 1;
  if (at < text.size() && text[at] == U'!')
    ++at;
  if (at < text.size() && text[at] == U']')
    ++at;
  return text.find(U']', at);
}

// The index of the '}' that closes the braces opened at open, or kNone; the top-level commas
// in between go into commas. Sets are skipped, so "[{]" holds a plain brace.
std::size_t braceEnd(const std::u32string &text, std::size_t open,
                     std::vector<std::size_t> &commas) {
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    const char32_t c = text[at];
    if (c == U'[') {
      const std::size_t end = setEnd(text, at);
      if (end != kNone)
        at = end;
    } else if (c == U'{') {
      ++depth;
    } else if (c == U'}') {
      if (--depth == 0)
        return at;
    } else if (c == U',' && depth == 1) {
      commas.push_back(at);
    }
  }
  return kNone;
}

// The pattern once for every choice of brace alternatives, the braces removed; a brace
// without its closing partner is a plain character. False when that would be more than the
// limit: every choice ends in one name, so stopping there bounds the work however they nest.
bool expandBraces(const std::u32string &text, std::vector<std::u32string> &out) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == U'[') {
      const std::size_t end = setEnd(text, at);
      if (end != kNone)
        at = end;
      continue;
    }
    if (text[at] != U'{')
      continue;
    std::vector<std::size_t> ends;
    const std::size_t close = braceEnd(text, at, ends);
    if (close == kNone)
      continue;
    ends.push_back(close);
    std::size_t start = at + 1;
    for (const std::size_t end : ends) {
      if (!expandBraces(
              text.substr(0, at) + text.substr(start, end - start) + text.substr(close + 1), out))
        return false;
      start = end + 1;
    }
    return true;
  }
  if (out.size() == FilePattern::kMaxAlternatives)
    return false;
  out.push_back(text);
  return true;
}

// The members of a set's body: single characters and ranges "a-f". A '-' first or last in
// the body stands for itself.
std::vector<std::pair<char32_t, char32_t>> setMembers(std::u32string_view body) {
  std::vector<std::pair<char32_t, char32_t>> members;
  for (std::size_t at = 0; at < body.size();) {
    if (body.size() - at >= 3 && body[at + 1] == U'-') {
      members.emplace_back(body[at], body[at + 2]);
      at += 3;
    } else {
      members.emplace_back(body[at], body[at]);
      ++at;
    }
  }
  return members;
}

} // namespace

FilePattern::FilePattern(std::string_view pattern) {
  std::vector<std::u32string> expanded;
  if (!expandBraces(decodeFolded(pattern), expanded))
    throw OptionException(fmt::format("The pattern '{}' stands for more than {} names.",
                                      consoleText(pattern), kMaxAlternatives));
  for (const std::u32string &text : expanded) {
    Sequence sequence;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const char32_t c = text[at];
      if (c == U'*') {
        if (sequence.empty() || sequence.back().kind != Element::Kind::AnyRun)
          sequence.push_back({Element::Kind::AnyRun, {}});
      } else if (c == U'?') {
        sequence.push_back({Element::Kind::AnyOne, {}});
      } else if (const std::size_t end = c == U'[' ? setEnd(text, at) : kNone; end != kNone) {
        const bool negated = text[at + 1] == U'!';
        const std::size_t first = at + (negated ? 2 : 1);
        sequence.push_back({negated ? Element::Kind::NotSet : Element::Kind::Set,
                            setMembers(std::u32string_view(text).substr(first, end - first))});
        at = end;
      } else {
        sequence.push_back({Element::Kind::Character, {{c, c}}});
      }
    }
    alternatives_.push_back(std::move(sequence));
  }
}

bool FilePattern::Element::matchesOne(char32_t c) const {
  const auto inRange = [c](const std::pair<char32_t, char32_t> &range) {
    return c >= range.first && c <= range.second;
  };
  switch (kind) {
  case Kind::Character:
  case Kind::Set:
    return std::any_of(ranges.begin(), ranges.end(), inRange);
  case Kind::NotSet:
    return std::none_of(ranges.begin(), ranges.end(), inRange);
  case Kind::AnyOne:
    return true;
  case Kind::AnyRun:
    break;
  }
  return false;
}

bool FilePattern::matches(std::string_view name) const { return matchesFolded(folded(name)); }

bool FilePattern::matchesFolded(const std::u32string &name) const {
  return std::any_of(alternatives_.begin(), alternatives_.end(),
                     [&](const Sequence &sequence) { return matches(sequence, name); });
}

std::u32string FilePattern::folded(std::string_view name) { return decodeFolded(name); }

// Only the latest '*' ever needs to take more characters: an earlier one could only move
// work that the later one can do as well. So one backtracking point suffices.
bool FilePattern::matches(const Sequence &sequence, const std::u32string &name) {
  std::size_t element = 0;
  std::size_t at = 0;
  std::size_t starElement = kNone;
  std::size_t starAt = 0;
  while (at < name.size()) {
    if (element < sequence.size() && sequence[element].kind == Element::Kind::AnyRun) {
      starElement = element++;
      starAt = at;
    } else if (element < sequence.size() && sequence[element].matchesOne(name[at])) {
      ++element;
      ++at;
    } else if (starElement != kNone) {
      element = starElement + 1;
      at = ++starAt;
    } else {
      return false;
    }
  }
  while (element < sequence.size() && sequence[element].kind == Element::Kind::AnyRun)
    ++element;
  return element == sequence.size();
}

} // namespace unitrev
