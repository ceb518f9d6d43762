// The wildcard pattern of a file argument's last component: '*', '?', '[abc]', '[a-f]',
// '[!0-9]' and '{a,b}'. Letters compare without regard to case, and '/' and '\' compare equal.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace unitrev {

class FilePattern {
public:
  // At most this many names may come out of the brace alternatives; a pattern that stands
  // for more is refused with an OptionException before anything is walked.
  static constexpr std::size_t kMaxAlternatives = 1024;

  explicit FilePattern(std::string_view pattern);

  // Whether the whole name matches. Names and patterns are UTF-8 and compared character by
  // character: '?' stands for one character, not one byte.
  bool matches(std::string_view name) const;
  // The same for a name folded once by folded(), for names that many patterns are matched
  // against.
  bool matchesFolded(const std::u32string &name) const;
  // The characters of a name as patterns compare them.
  static std::u32string folded(std::string_view name);

private:
  struct Element {
    enum class Kind { Character, AnyRun, AnyOne, Set, NotSet };
    Kind kind;
    // The character as the first and last of one range, or the members of a set; case-folded.
    std::vector<std::pair<char32_t, char32_t>> ranges;
    bool matchesOne(char32_t c) const;
  };
  using Sequence = std::vector<Element>;

  static bool matches(const Sequence &sequence, const std::u32string &name);

  // One sequence per combination of brace alternatives.
  std::vector<Sequence> alternatives_;
};

} // namespace unitrev
