#include "driver/filepattern.hpp"

#include "driver/options.hpp"

#include <gtest/gtest.h>

namespace unitrev {
namespace {

struct PatternCase {
  const char *pattern;
  const char *name;
  bool matches;
};

const PatternCase kPatternCases[] = {
    // Letters compare without regard to case.
    {"TEST.DCU", "test.dcu", true},
    // '?' is exactly one character: no fewer.
    {"test????.dcu", "test0001.dcu", true},
    {"test????.dcu", "test1.dcu", false},
    // The match is anchored at both ends.
    {"*.dcu", "x.dcu.pas", false},
    {"*", "", true},
    {"?", "", false},
    // '*' must give back characters when a later part needs them.
    {"a*b*c", "aXbYbZc", true},
    {"a*b*c", "abcb", false},
    {"*.*", "noext", false},
    // Brace alternatives, with wildcards, nested, several in one pattern.
    {"*.{dcu,dpu}", "a.dcu", true},
    {"*.{dcu,dpu}", "a.DPU", true},
    {"*.{dcu,dpu}", "a.pas", false},
    {"{*.dcu,x?}", "xy", true},
    {"{a,{b,c}}", "c", true},
    {"{x,y}{1,2}.dcu", "y1.dcu", true},
    {"{x,y}{1,2}.dcu", "y3.dcu", false},
    // An unclosed brace or set is a plain character.
    {"{a,b", "{a,b", true},
    {"{a,b", "a", false},
    {"[ab", "[ab", true},
    // Sets, case-insensitive, negated.
    {"[abc]x", "Bx", true},
    {"[abc]x", "dx", false},
    {"[!a]*.dcu", "abc.dcu", false},
    {"[!a]*.dcu", "Abc.dcu", false},
    {"[!a]*.dcu", "bcd.dcu", true},
    // A ']' first in a set is a member; a brace inside a set is no alternative.
    {"[]]", "]", true},
    {"[{]x", "{x", true},
    // The two separators compare equal.
    {"a\\b", "a/b", true},
    {"a/b", "a\\b", true},
    // A UTF-8 character counts as one, and non-ASCII letters fold too.
    {"?.dcu", "\xC3\xA4.dcu", true},
    {"\xC3\x84*.dcu", "\xC3\xA4pfel.dcu", true},
    {"\xD0\x94\xD0\x95\xD0\x9B.dcu", "\xD0\xB4\xD0\xB5\xD0\xBB.dcu", true},
    // Bytes that are not UTF-8 match themselves, one byte per character.
    {"?x", "\xFFx", true},
    {"\xFF", "\xFE", false},
};

TEST(FilePatternTest, MatchesWholeNames) {
  for (const PatternCase &c : kPatternCases) {
    SCOPED_TRACE(std::string(c.pattern) + " against " + c.name);
    EXPECT_EQ(FilePattern(c.pattern).matches(c.name), c.matches);
  }
}

// Guards against braces that multiply without bound (2^40 alternatives from 200 bytes) or
// nest so deep that the expansion copies the pattern once per pair.
TEST(FilePatternTest, BracesPastTheLimitsAreRefused) {
  std::string doubling;
  for (int i = 0; i < 11; ++i)
    doubling += "{a,b}";
  std::string nested = "x";
  for (int i = 0; i < 65; ++i)
    nested = "{" + nested + "}";
  struct Case {
    std::string pattern;
    const char *name;    // matched when the pattern is accepted
    const char *message; // "" when accepted
  };
  const Case cases[] = {
      {doubling.substr(0, 10 * 5), "abbabbabab", ""}, // 1024 alternatives
      {doubling, "",
       "A file pattern gives more than 1024 brace alternatives or 65536 characters in them."},
      // 2 alternatives of 2^15 + 1 characters each.
      {"{a,b}" + std::string(1 << 15, '?'), "",
       "A file pattern gives more than 1024 brace alternatives or 65536 characters in them."},
      {nested.substr(1, nested.size() - 2), "x", ""}, // 64 pairs
      {nested, "", "A file pattern holds more than 64 pairs of braces."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pattern.substr(0, 80));
    std::string message;
    try {
      EXPECT_TRUE(FilePattern(c.pattern).matches(c.name));
    } catch (const OptionException &error) {
      message = error.what();
    }
    EXPECT_EQ(message, c.message);
  }
}

} // namespace
} // namespace unitrev
