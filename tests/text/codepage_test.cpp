#include "text/codepage.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "driver/common.hpp"

namespace unitrev {
namespace {

// The message of the Error that call raises, or "no error"; other errors pass through.
template <class Error = DcuException, class Call> std::string errorOf(Call call) {
  try {
    call();
  } catch (const Error &error) {
    return error.what();
  }
  return "no error";
}

struct ConvertCase {
  const char *what;
  std::uint32_t from;
  std::uint32_t to;
  std::string input;
  std::string expected;
};

const ConvertCase kConvertCases[] = {
    // Empty input converts without iconv, so even an unknown code page gives nothing.
    {"empty input", 12345, CodePage::kUtf8, "", ""},
    // A Latin-1 letter must become two UTF-8 bytes, not stay one.
    {"1252 e acute", 1252, CodePage::kUtf8, "\xE9", "\xC3\xA9"},
    // 0x80 is the euro sign in 1252 but a control character in ISO-8859-1.
    {"1252 euro", 1252, CodePage::kUtf8, "\x80", "\xE2\x82\xAC"},
    // Code page 0 stands for 1252.
    {"page 0 is 1252", 0, CodePage::kUtf8, "a\x80", "a\xE2\x82\xAC"},
    // The five bytes that 1252 leaves undefined map to the same-numbered control characters,
    // as on Windows, instead of failing.
    {"1252 undefined bytes", 1252, CodePage::kUtf8, "\x81\x8D\x8F\x90\x9D",
     "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    // Double-byte code pages take two bytes per character.
    {"936 chinese", 936, CodePage::kUtf8, "\xD6\xD0", "\xE4\xB8\xAD"},
    {"932 hiragana", 932, CodePage::kUtf8, "\x82\xA0", "\xE3\x81\x82"},
    // The names that are not CP<n>.
    {"28595 cyrillic", 28595, CodePage::kUtf8, "\xD0", "\xD0\xB0"},
    {"20866 koi8-r", 20866, CodePage::kUtf8, "\xC1", "\xD0\xB0"},
    {"1200 utf-16", 1200, CodePage::kUtf8, std::string("A\0", 2), "A"},
    {"utf-8 to utf-8", CodePage::kUtf8, CodePage::kUtf8, "\xC3\xA9", "\xC3\xA9"},
    // The target goes through the same mapping.
    {"utf-8 to 1252", CodePage::kUtf8, 1252, "\xC3\xA9", "\xE9"},
};

TEST(CodePageTest, Converts) {
  for (const ConvertCase &c : kConvertCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CodePage::convert(c.from, c.to, c.input), c.expected);
  }
}

TEST(CodePageTest, ConvertsLongInputsWhole) {
  // More bytes than the UTF-16 buffer holds in one turn.
  const std::string ascii(3000, 'x');
  EXPECT_EQ(CodePage::convert(1252, CodePage::kUtf8, ascii), ascii);

  // An undefined 1252 byte just where the buffer is full.
  const std::string edge = std::string(2000, 'x') + "\x81y";
  EXPECT_EQ(CodePage::convert(1252, CodePage::kUtf8, edge), std::string(2000, 'x') + "\xC2\x81y");

  // After one leading unit, the 2000-unit buffer has room for one half of a surrogate pair
  // only; the pair must go whole into the next turn.
  std::string emoji = "a";
  for (int i = 0; i < 1500; ++i)
    emoji += "\xF0\x9F\x98\x80";
  EXPECT_EQ(CodePage::convert(CodePage::kUtf8, CodePage::kUtf8, emoji), emoji);
}

struct FailureCase {
  const char *what;
  std::uint32_t from;
  std::uint32_t to;
  std::string input;
  const char *message;
};

const FailureCase kFailureCases[] = {
    // Code pages that iconv does not know, as source and as target.
    {"unknown source", 12345, CodePage::kUtf8, "a", "CodePage.convert from: 12345 to 65001"},
    {"unknown target", 1252, 12345, "a", "CodePage.convert from: 1252 to 12345"},
    // There is no ISO-8859-12; the range mapping must not invent one.
    {"no ISO-8859-12", 28602, CodePage::kUtf8, "a", "CodePage.convert from: 28602 to 65001"},
    // Bytes without a mapping, and a lead byte without its trail byte.
    {"ascii high byte", 20127, CodePage::kUtf8, "\x80", "CodePage.convert from: 20127 to 65001"},
    {"invalid utf-8", CodePage::kUtf8, CodePage::kUtf8, "a\xFF",
     "CodePage.convert from: 65001 to 65001"},
    {"cut double byte", 936, CodePage::kUtf8, "\xD6", "CodePage.convert from: 936 to 65001"},
    // The message keeps 0, not the 1252 it stands for.
    {"page 0 to nothing", 0, 12345, "a", "CodePage.convert from: 0 to 12345"},
    // A character that the target cannot hold.
    {"unmappable target", CodePage::kUtf8, 1252, "\xE4\xB8\xAD",
     "CodePage.convert from: 65001 to 1252"},
};

TEST(CodePageTest, FailuresNameBothCodePages) {
  for (const FailureCase &c : kFailureCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf([&] { CodePage::convert(c.from, c.to, c.input); }), c.message);
  }
}

TEST(CodePageTest, FailureLeavesNoStateBehind) {
  // The converter kept for 936 stopped inside a character; the next use starts clean.
  EXPECT_EQ(errorOf([] { CodePage::convert(936, CodePage::kUtf8, "a\xD6"); }),
            "CodePage.convert from: 936 to 65001");
  EXPECT_EQ(CodePage::convert(936, CodePage::kUtf8, "\xD6\xD0"), "\xE4\xB8\xAD");
}

TEST(CodePageTest, AppendUtf8) {
  struct Case {
    char32_t codePoint;
    std::string expected;
  };
  // The last code point of each UTF-8 length and the first of the next.
  const Case cases[] = {{0x41, "A"},
                        {0x7FF, "\xDF\xBF"},
                        {0x800, "\xE0\xA0\x80"},
                        {0xFFFF, "\xEF\xBF\xBF"},
                        {0x10000, "\xF0\x90\x80\x80"},
                        {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.codePoint));
    std::string out = "x";
    appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "x" + c.expected);
  }
}

TEST(CodePageTest, AppendUtf8RefusesWhatIsNoCharacter) {
  struct Case {
    char32_t codePoint;
    const char *message;
  };
  // Both ends of the surrogate range, and the first value past Unicode.
  const Case cases[] = {{0xD800, "Cannot encode U+D800 as UTF-8."},
                        {0xDFFF, "Cannot encode U+DFFF as UTF-8."},
                        {0x110000, "Cannot encode U+110000 as UTF-8."}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    std::string out;
    EXPECT_EQ(errorOf<EncodingException>([&] { appendUtf8(out, c.codePoint); }), c.message);
  }
}

TEST(CodePageTest, Utf16ToUtf8) {
  EXPECT_EQ(utf16ToUtf8(""), "");
  EXPECT_EQ(utf16ToUtf8(std::string("A\0\xE9\0", 4)), "A\xC3\xA9");
  // A pair joins into one four-byte character.
  EXPECT_EQ(utf16ToUtf8(std::string("\x3D\xD8\x00\xDE", 4)), "\xF0\x9F\x98\x80");
}

TEST(CodePageTest, Utf16ToUtf8RefusesBrokenText) {
  struct Case {
    const char *what;
    std::string input;
    const char *message;
  };
  const Case cases[] = {
      // Half a unit at the end must not be read.
      {"odd byte count", std::string("A\0B", 3), "UTF-16 text has an odd byte count: 3."},
      // A first half at the very end has no second half to read.
      {"high surrogate at the end", std::string("A\0\x3D\xD8", 4),
       "Unpaired UTF-16 surrogate $D83D at byte 2 of the text."},
      {"high surrogate before a letter",
       std::string("\x3D\xD8"
                   "A\0",
                   4),
       "Unpaired UTF-16 surrogate $D83D at byte 0 of the text."},
      // A second half without a first half.
      {"low surrogate alone", std::string("\x00\xDE", 2),
       "Unpaired UTF-16 surrogate $DE00 at byte 0 of the text."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf<EncodingException>([&] { utf16ToUtf8(c.input); }), c.message);
  }
}

} // namespace
} // namespace unitrev
