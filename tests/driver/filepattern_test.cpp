#include "driver/filepattern.hpp"

#include <gtest/gtest.h>

#include <string>

#include "driver/common.hpp"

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
    // Ranges, folded like the names; several in one set; negated.
    {"[a-c]x", "bx", true},
    {"[a-c]x", "dx", false},
    {"[A-C]x", "bx", true},
    {"[a-cx-z]", "y", true},
    {"[!0-9]*.dcu", "7zip.dcu", false},
    {"[!0-9]*.dcu", "zip7.dcu", true},
    // A '-' first or last stands for itself; a range given backwards holds nothing.
    {"[-a]", "-", true},
    {"[a-]", "-", true},
    {"[a-]", "b", false},
    {"[c-a]", "b", false},
    // A range of code points, not of bytes.
    {"[\xC3\xA0-\xC3\xBF].dcu", "\xC3\xA9.dcu", true},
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

TEST(FilePatternTest, BracesMayStandForAtMost1024Names) {
  const auto braces = [](int count) {
    std::string pattern;
    for (int i = 0; i < count; ++i)
      pattern += "{a,b}";
    return pattern;
  };
  // 2^10 names is the limit itself.
  EXPECT_TRUE(FilePattern(braces(10)).matches("abababbbba"));
  // One more doubles it; forty more must be refused as fast, not expanded.
  for (const int count : {11, 50}) {
    SCOPED_TRACE(count);
    try {
      FilePattern pattern(braces(count));
      ADD_FAILURE() << "no error";
    } catch (const OptionException &error) {
      EXPECT_EQ(error.what(),
                "The pattern '" + braces(count) + "' stands for more than 1024 names.");
    }
  }
}

} // namespace
} // namespace unitrev
