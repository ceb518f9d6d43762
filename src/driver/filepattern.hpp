// The wildcard pattern of a file argument's last component: '*', '?', '[abc]', '[!abc]' and
// '{a,b}'. Letters compare without regard to case, and '/' and '\' compare equal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unitrev {

class FilePattern {
public:
  // Fails with an OptionException when the braces give more than 1024 alternatives or 65536
  // characters in all of them, or nest and follow each other more than 64 pairs deep.
  explicit FilePattern(std::string_view pattern);

  // Whether the whole name matches. Names and patterns are UTF-8 and compared character by
  // character: '?' stands for one character, not one byte.
  bool matches(std::string_view name) const;

private:
  struct Element {
    enum class Kind { Character, AnyRun, AnyOne, Set, NotSet };
    Kind kind;
    std::u32string characters; // the character, or the members of a set; case-folded
    bool matchesOne(char32_t c) const;
  };
  using Sequence = std::vector<Element>;

  static bool matches(const Sequence &sequence, const std::u32string &name);

  // One sequence per combination of brace alternatives.
  std::vector<Sequence> alternatives_;
};

} // namespace unitrev
