/*
 * Checks how names are turned into text that can stand as Pascal identifiers, and how identifiers
 * are compared and their bytes classified. A table of name and expected result drives the
 * single-name conversion; the tests after it cover appending to existing text, dotted names,
 * case-insensitive order and single bytes. The tests share no mutable state, so they can run in
 * any order.
 */
#include "text/pascalname.hpp"

#include <gtest/gtest.h>

#include <string>

namespace unitrev {
namespace {

struct NameCase {
  const char *what;
  const char *name;
  const char *expected;
};

// The rows also pin how the rules combine. In "type@" the trailing @ goes before the reserved word
// check, giving "&type", while a lone "@" becomes "_" so that the result is not empty.
const NameCase kIdentifierCases[] = {
    {"a plain name stays", "TForm1", "TForm1"},
    {"a reserved word in any case takes the &", "Type", "&Type"},
    {"upper case", "BEGIN", "&BEGIN"},
    {"the longest reserved words", "Initialization", "&Initialization"},
    {"one letter longer than any reserved word", "implementations", "implementations"},
    {"a reserved word inside a name is none", "TypeName", "TypeName"},
    {"a directive is no reserved word", "message", "message"},
    {"the leading @ of a helper", "@GetTls", "_GetTls"},
    {"the mark of a class constructor goes", "Create@", "Create"},
    {"a reserved word behind the mark", "type@", "&type"},
    {"an @ inside", "a@b", "a_b"},
    {"an @ alone", "@", "_"},
    {"an @ that stands for _ makes no reserved word", "@end", "_end"},
    {"digits and non-ASCII bytes belong to a name", "T\xC3\xA4st2", "T\xC3\xA4st2"},
    {"a generic argument list is no plain name", "TList<T>", "TList<T>"},
    {"a reserved word with a foreign character", "typ\xC3\xA9", "typ\xC3\xA9"},
    {"the first reserved word", "And", "&And"},
    {"the last reserved word", "XOR", "&XOR"},
    {"the shortest word of its letter", "as", "&as"},
    {"a longer word of the same start", "asm", "&asm"},
    {"the last word of its letter", "with", "&with"},
    {"a name of a reserved word's length and letter", "wish", "wish"},
    {"one letter", "a", "a"},
    {"a letter that starts no reserved word", "quit", "quit"},
};

TEST(PascalNameTest, Identifier) {
  for (const NameCase &c : kIdentifierCases) {
    // Names the row in a failure message; EXPECT_EQ does not stop the loop, so one run reports
    // each failing row.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PascalName::identifier(c.name), c.expected);
  }
}

TEST(PascalNameTest, AppendedIdentifierLeavesTheTextBefore) {
  // The @ of a name becomes _, the @ already in the text stays.
  std::string text = "{@";
  PascalName::appendIdentifier(text, "@end");
  EXPECT_EQ(text, "{@_end");
  // The reserved word check must look at the appended name alone: "type" gets its & although the
  // text before it ends in "_end".
  PascalName::appendIdentifier(text, "type");
  EXPECT_EQ(text, "{@_end&type");
}

TEST(PascalNameTest, QualifiedNamesEachPart) {
  EXPECT_EQ(PascalName::qualified("TForm1.Type"), "TForm1.&Type");
  EXPECT_EQ(PascalName::qualified("System.@GetTls"), "System._GetTls");
  EXPECT_EQ(PascalName::qualified("TList<T>.Add"), "TList<T>.Add");
}

TEST(PascalNameTest, IdentifiersIgnoreTheCaseOfAsciiLettersOnly) {
  EXPECT_TRUE(PascalName::sameIdentifier("TForm1", "tform1"));
  EXPECT_FALSE(PascalName::sameIdentifier("TForm1", "TForm"));
  // Bytes beyond ASCII compare as they are.
  EXPECT_FALSE(PascalName::sameIdentifier("\xC3\x84", "\xC3\xA4"));
  // A plain byte comparison would fail here, since 'B' (0x42) sorts before 'a' (0x61).
  EXPECT_TRUE(PascalName::identifierLess("add", "Bar"));
  // Neither name is less than the other, in either order, so names differing only in ASCII case
  // count as equivalent, as a strict weak ordering needs.
  EXPECT_FALSE(PascalName::identifierLess("Bar", "bar"));
  EXPECT_FALSE(PascalName::identifierLess("bar", "Bar"));
  EXPECT_TRUE(PascalName::identifierLess("Bar", "bars"));
  // "_" lies between the upper and lower case letters in ASCII; compared in lower case it
  // comes before every letter.
  EXPECT_TRUE(PascalName::identifierLess("A_", "Aa"));
  // In raw bytes "_" (0x5F) follows "A" (0x41), so this holds only if both sides are lowered
  // first.
  EXPECT_TRUE(PascalName::identifierLess("A_", "AA"));
}

TEST(PascalNameTest, IdentifierBytes) {
  struct ByteCase {
    char byte;
    bool starts;
    bool continues;
  };
  // The letters' neighbours in ASCII, the digits' ends, and the ends of the UTF-8 range.
  const ByteCase cases[] = {
      {'A', true, true},   {'Z', true, true},    {'a', true, true},      {'z', true, true},
      {'@', false, false}, {'[', false, false},  {'`', false, false},    {'{', false, false},
      {'_', true, true},   {'0', false, true},   {'9', false, true},     {'/', false, false},
      {':', false, false}, {'.', false, false},  {'\x80', true, true},   {'\xFF', true, true},
      {' ', false, false}, {'\0', false, false}, {'\x7F', false, false},
  };
  for (const ByteCase &c : cases) {
    // Going through unsigned char shows '\x80' as 128 even where char is signed, instead of -128.
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.byte)));
    EXPECT_EQ(PascalName::isIdentifierStart(c.byte), c.starts);
    EXPECT_EQ(PascalName::isIdentifierPart(c.byte), c.continues);
  }
}

} // namespace
} // namespace unitrev
