#include "driver/filepattern.hpp"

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

} // namespace
} // namespace unitrev
