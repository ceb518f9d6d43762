#include "text/pascalcomment.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/dcustringarray.hpp"

namespace unitrev {
namespace {

struct AroundCase {
  const char *what;
  const char *text;
  const char *expected;
};

const AroundCase kAroundCases[] = {
    // Plain fields keep the brace form.
    {"plain", "flag1: $33", "{ flag1: $33 }"},
    // A comment inside: its "}" would end a brace comment early.
    {"nested comment", "Self: TForm2{ flag1: $33 }", "(* Self: TForm2{ flag1: $33 } *)"},
    // A GUID of a commented interface holds braces too.
    {"GUID", "['{D34378D7-D8F0-4A0D-96A9-7F04CB4CA057}']",
     "(* ['{D34378D7-D8F0-4A0D-96A9-7F04CB4CA057}'] *)"},
    // "*)" inside a (* *) comment is broken up, each time, so the comment ends where it should.
    {"both closers", "a (* b{ c } *) d *)", "(* a (* b{ c } * ) d * ) *)"},
    // "*)" alone does no harm between braces.
    {"paren closer only", "x *) y", "{ x *) y }"},
};

TEST(PascalCommentTest, ChoosesDelimitersTheTextCannotEnd) {
  for (const AroundCase &c : kAroundCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PascalComment::around(c.text), c.expected);
  }
}

TEST(PascalCommentTest, BlockCommentTakesTheFormThatFitsEveryLine) {
  DcuStringArray braces;
  braces.addCommentBlock({"Fixups", "1 $0"}, 0);
  EXPECT_EQ(braces.lines(), (std::vector<std::string>{"{", "Fixups", "1 $0", "}"}));
  // One line with a "}" turns the whole block to (* *).
  DcuStringArray parens;
  parens.addCommentBlock({"Types", "7 $1A TArray<{System}Byte>", "x *) y"}, 0);
  EXPECT_EQ(parens.lines(), (std::vector<std::string>{"(*", "Types", "7 $1A TArray<{System}Byte>",
                                                      "x * ) y", "*)"}));
  DcuStringArray one;
  one.addComment("Self: T{ a }", 1);
  EXPECT_EQ(one.lines(), std::vector<std::string>{"  (* Self: T{ a } *)"});
}

} // namespace
} // namespace unitrev
