#include "text/dcustringarray.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "driver/common.hpp"

namespace unitrev {
namespace {

using Lines = std::vector<std::string>;

// A builder of the given kind holding the lines, as a parser's text operation returns it.
DcuStringArray builder(ContentType type, std::initializer_list<const char *> lines) {
  DcuStringArray result(type);
  for (const char *line : lines)
    result.addLine(line);
  return result;
}

struct BuildCase {
  const char *what;
  void (*build)(DcuStringArray &target);
  Lines expected;
};

void expectBuilds(const BuildCase &c) {
  SCOPED_TRACE(c.what);
  DcuStringArray target;
  c.build(target);
  EXPECT_EQ(target.lines(), c.expected);
}

TEST(DcuStringArrayTest, MergesDeclarationsUnderOneHeadingPerGroup) {
  DcuStringArray target;
  target.addSection(builder(ContentType::Const, {"Alpha = 1;", "Beta = 2;"}), 0);
  target.addSection(builder(ContentType::Const, {"Gamma = 3;"}), 0);
  target.addSection(builder(ContentType::Type, {"T = Integer;"}), 0);
  target.addSection(builder(ContentType::Function, {"procedure P;"}), 0);
  target.addSection(builder(ContentType::Function, {"procedure Q;"}), 0);
  EXPECT_EQ(target.toString(), "const\n"
                               "  Alpha = 1;\n"
                               "  Beta = 2;\n"
                               "  Gamma = 3;\n"
                               "\n"
                               "type\n"
                               "  T = Integer;\n"
                               "\n"
                               "procedure P;\n"
                               "\n"
                               "procedure Q;");
}

TEST(DcuStringArrayTest, ResourceStringAndThreadVarHeadings) {
  // Each kind keeps its own heading: a threadvar under "var" would be an ordinary global, a
  // resourcestring under "const" a plain constant.
  DcuStringArray target;
  target.addSection(builder(ContentType::ResourceString, {"SOne = 'one';"}), 0);
  target.addSection(builder(ContentType::ResourceString, {"STwo = 'two';"}), 0);
  target.addSection(builder(ContentType::Var, {"V: Integer;"}), 0);
  target.addSection(builder(ContentType::ThreadVar, {"T: Integer;"}), 0);
  EXPECT_EQ(target.toString(), "resourcestring\n"
                               "  SOne = 'one';\n"
                               "  STwo = 'two';\n"
                               "\n"
                               "var\n"
                               "  V: Integer;\n"
                               "\n"
                               "threadvar\n"
                               "  T: Integer;");
}

const BuildCase kLineCases[] = {
    // A blank text must never become the first line.
    {"blank text into an empty builder", [](DcuStringArray &t) { t.addLine("   ", 3); }, {}},
    // A blank text after a line is one blank line, and a second one must not double it.
    {"blank texts after a line",
     [](DcuStringArray &t) {
       t.addLine("a");
       t.addLine("   ", 1);
       t.addLine("\t");
     },
     {"a", ""}},
    // The level's spaces go in front of the text's own; trailing blanks are cut.
    {"level adds to leading spaces", [](DcuStringArray &t) { t.addLine("  a  ", 1); }, {"    a"}},
    // Negative levels must not wrap into a huge count of spaces.
    {"negative level", [](DcuStringArray &t) { t.addLine("a", -2); }, {"a"}},
    // Unicode white space counts as white space at the end and in blank texts.
    {"unicode white space",
     [](DcuStringArray &t) {
       t.addLine("a\u3000\u00A0");
       t.addLine("\u2003\u2028");
       t.addLine("b\u0085");
     },
     {"a", "", "b"}},
    // Only the ends are trimmed; white space inside a text stays.
    {"inner white space stays", [](DcuStringArray &t) { t.addLine("a \t b "); }, {"a \t b"}},
    {"line comment trims its text",
     [](DcuStringArray &t) { t.addLineComment(" x ", 0); },
     {"// x"}},
    // A blank comment adds nothing, not even a blank line.
    {"blank comments",
     [](DcuStringArray &t) {
       t.addLine("a");
       t.addComment("\t", 0);
       t.addLineComment("  ", 1);
     },
     {"a"}},
    {"brace comment at a level", [](DcuStringArray &t) { t.addComment(" x\t", 1); }, {"  { x }"}},
    {"comment block of one string",
     [](DcuStringArray &t) { t.addCommentBlock(Lines{"Fixups"}, 0); },
     {"{ Fixups }"}},
    {"comment block of two strings",
     [](DcuStringArray &t) {
       t.addCommentBlock(Lines{"Fixups", "  1 2"}, 0);
     },
     {"{", "Fixups", "  1 2", "}"}},
    {"comment block of nothing", [](DcuStringArray &t) { t.addCommentBlock(Lines{}, 0); }, {}},
    // Blank strings inside a block follow the blank-line rule.
    {"comment block with blank strings",
     [](DcuStringArray &t) {
       t.addCommentBlock(Lines{"a", "", " ", "b"}, 1);
     },
     {"  {", "  a", "", "  b", "  }"}},
    {"comment block of a builder",
     [](DcuStringArray &t) {
       t.addCommentBlock(builder(ContentType::Const, {"Symbols(Index Name)", "1 X"}));
     },
     {"{", "Symbols(Index Name)", "1 X", "}"}},
};

TEST(DcuStringArrayTest, LinesAndComments) {
  for (const BuildCase &c : kLineCases)
    expectBuilds(c);
}

const BuildCase kSectionCases[] = {
    // An empty merge must not end the group: one heading, no blank line between.
    {"empty merge keeps the group",
     [](DcuStringArray &t) {
       t.addSection(builder(ContentType::Const, {"A = 1;"}), 0);
       t.addSection(DcuStringArray(ContentType::Type), 0);
       t.addSection(builder(ContentType::Const, {"B = 2;"}), 0);
     },
     {"const", "  A = 1;", "  B = 2;"}},
    {"two var merges share a heading",
     [](DcuStringArray &t) {
       t.addSection(builder(ContentType::Var, {"A: Integer;"}), 0);
       t.addSection(builder(ContentType::Var, {"B: Integer;"}), 0);
     },
     {"var", "  A: Integer;", "  B: Integer;"}},
    {"a type merge between two var merges",
     [](DcuStringArray &t) {
       t.addSection(builder(ContentType::Var, {"A: Integer;"}), 0);
       t.addSection(builder(ContentType::Type, {"T = Byte;"}), 0);
       t.addSection(builder(ContentType::Var, {"B: T;"}), 0);
     },
     {"var", "  A: Integer;", "", "type", "  T = Byte;", "", "var", "  B: T;"}},
    // A change of kind into a builder that already ends with a blank line: still one blank
    // line (a builder never starts with an empty line, so this is the blank line a merge adds).
    {"no double blank line at a merge",
     [](DcuStringArray &t) {
       t.addSection(builder(ContentType::Const, {"A = 1;"}), 0);
       t.addBlankLine();
       t.addSection(builder(ContentType::None, {"b", "", "c"}), 0);
     },
     {"const", "  A = 1;", "", "b", "", "c"}},
    // Lines added between two merges of one kind do not end the group.
    {"plain lines do not end a group",
     [](DcuStringArray &t) {
       t.addSection(builder(ContentType::Type, {"A = Byte;"}), 0);
       t.addLine("{ note }");
       t.addSection(builder(ContentType::Type, {"B = Byte;"}), 0);
     },
     {"type", "  A = Byte;", "{ note }", "  B = Byte;"}},
    // Lines keep their own indentation, one level deeper inside a group and at its level.
    {"nested indentation",
     [](DcuStringArray &t) {
       t.addSection(builder(ContentType::Type, {"R = record", "  F: Integer;", "end;"}), 1);
       t.addSection(builder(ContentType::Function, {"procedure P;", "  asm"}), 1);
     },
     {"  type", "    R = record", "      F: Integer;", "    end;", "", "  procedure P;",
      "    asm"}},
    // A kind outside the enumeration behaves like None: no heading, same level.
    {"unknown kind",
     [](DcuStringArray &t) {
       t.addSection(builder(ContentType::Const, {"A = 1;"}), 0);
       t.addSection(builder(static_cast<ContentType>(7), {"x"}), 0);
     },
     {"const", "  A = 1;", "", "x"}},
    // Resetting the last kind starts a new group with its heading.
    {"reset of the last kind",
     [](DcuStringArray &t) {
       t.addSection(builder(ContentType::Const, {"A = 1;"}), 0);
       t.addLine("implementation");
       t.setLastContentType(ContentType::None);
       t.addSection(builder(ContentType::Const, {"B = 2;"}), 0);
     },
     {"const", "  A = 1;", "implementation", "", "const", "  B = 2;"}},
};

TEST(DcuStringArrayTest, SectionMerges) {
  for (const BuildCase &c : kSectionCases)
    expectBuilds(c);
}

TEST(DcuStringArrayTest, JoinsLinesWithTheSeparator) {
  DcuStringArray empty;
  EXPECT_EQ(empty.toString(), "");
  DcuStringArray one = builder(ContentType::None, {"A"});
  EXPECT_EQ(one.toString(", "), "A");
  DcuStringArray two = builder(ContentType::None, {"A", "B"});
  EXPECT_EQ(two.toString(", "), "A, B");
  EXPECT_EQ(two.toString(), "A\nB");
}

// A streaming builder must write exactly what the kept lines would join to, also where a
// batch boundary falls between a blank line and the blank it collapses, and with sections
// whose headings depend on the last group.
TEST(DcuStringArrayTest, StreamingWritesWhatTheLinesJoinTo) {
  const auto fill = [](DcuStringArray &text) {
    for (int i = 0; i < 3000; ++i) {
      text.addLine(std::to_string(i), i % 3);
      if (i % 7 == 0) {
        text.addBlankLine();
        text.addBlankLine();
      }
      if (i % 11 == 0)
        text.addSection(builder(i % 2 == 0 ? ContentType::Var : ContentType::Const, {"X: Y;"}));
    }
  };
  DcuStringArray kept;
  fill(kept);
  std::ostringstream out;
  DcuStringArray streamed;
  streamed.streamTo(out);
  fill(streamed);
  EXPECT_LT(streamed.lines().size(), kept.lines().size());
  streamed.finish();
  EXPECT_EQ(out.str(), kept.toString());
}

// A builder made for a parent must put its lines where addSection of the finished builder
// would, whatever the parent's last group and last line, and stream through a streaming
// parent without keeping them.
TEST(DcuStringArrayTest, BuilderOfAParentWritesWhatAddSectionWould) {
  struct Case {
    const char *what;
    ContentType type;
    int indent;
    void (*fill)(DcuStringArray &section);
  };
  const Case cases[] = {
      // An empty section adds nothing, not even its blank line.
      {"empty routine", ContentType::Function, 0, [](DcuStringArray &) {}},
      {"only blank lines", ContentType::Function, 0,
       [](DcuStringArray &t) {
         t.addBlankLine();
         t.addLine(" ");
       }},
      // A blank line first is dropped, one at the end kept, two in a row are one.
      {"routine with blank lines", ContentType::Function, 1,
       [](DcuStringArray &t) {
         t.addBlankLine();
         t.addLine("procedure P;");
         t.addLine("asm", 0);
         t.addBlankLine();
         t.addBlankLine();
         t.addLine("nop", 1);
         t.addBlankLine();
       }},
      // The heading only when the group changes.
      {"const group after const", ContentType::Const, 0,
       [](DcuStringArray &t) { t.addLine("B = 2;"); }},
      {"var group after const", ContentType::Var, 0,
       [](DcuStringArray &t) { t.addLine("V: Integer;"); }},
      {"nested routine", ContentType::Function, 0,
       [](DcuStringArray &t) {
         t.addLine("procedure Outer;");
         DcuStringArray inner(t, ContentType::Function, 1);
         inner.addLine("procedure Inner;");
         inner.addLine("asm", 0);
         inner.addBlankLine();
         t.addLine("asm");
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = [](DcuStringArray &parent) {
      parent.addSection(builder(ContentType::Const, {"A = 1;"}), 0);
    };
    DcuStringArray expected;
    start(expected);
    DcuStringArray finished(c.type);
    c.fill(finished);
    expected.addSection(finished, c.indent);
    expected.addLine("end.");
    DcuStringArray parent;
    start(parent);
    {
      DcuStringArray section(parent, c.type, c.indent);
      c.fill(section);
      EXPECT_TRUE(section.lines().empty());
    }
    parent.addLine("end.");
    EXPECT_EQ(parent.lines(), expected.lines());
  }
  // Through a streaming parent the lines go out as they come.
  std::ostringstream out;
  DcuStringArray streamed;
  streamed.streamTo(out);
  DcuStringArray section(streamed, ContentType::Function, 0);
  for (int i = 0; i < 3000; ++i)
    section.addLine(std::to_string(i));
  EXPECT_LT(streamed.lineCount(), 2000u);
  EXPECT_NE(out.str(), "");
  streamed.finish();
  DcuStringArray kept;
  DcuStringArray whole(ContentType::Function);
  for (int i = 0; i < 3000; ++i)
    whole.addLine(std::to_string(i));
  kept.addSection(whole);
  EXPECT_EQ(out.str(), kept.toString());
}

TEST(DcuStringArrayTest, InvalidUtf8AtTheEndsFails) {
  DcuStringArray target;
  // The middle of a text is not examined.
  target.addLine("a\xFF"
                 "b");
  EXPECT_EQ(target.lines(), Lines{"a\xFF"
                                  "b"});
  // A cut multi-byte sequence or a stray continuation byte at either end, also after
  // leading or before trailing white space.
  const char *const bad[] = {"ab\xE3\x80",
                             "\x80"
                             "ab",
                             "ab\xC0\xAF",
                             "  \x80"
                             "ab",
                             "\t\xC0\xAF x",
                             "ab\xE3\x80 \t"};
  for (const char *text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(target.addLine(text), EncodingException);
  }
}

} // namespace
} // namespace unitrev
