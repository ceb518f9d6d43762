#include "driver/common.hpp"

#include <gtest/gtest.h>

#include <string>

namespace unitrev {
namespace {

TEST(PascalLiteralTest, QuotesTextAndWritesControlBytesAsNumbers) {
  struct Case {
    const char *what;
    std::string text;
    const char *expected;
  };
  const Case cases[] = {
      // Nothing to quote still needs a literal.
      {"empty", "", "''"},
      {"plain", "abc", "'abc'"},
      // An apostrophe inside the quotes is doubled.
      {"apostrophe", "'", "''''"},
      {"apostrophe inside", "it's", "'it''s'"},
      // Byte 0 must not end the text.
      {"zero byte", std::string(1, '\0'), "#0"},
      // Leaving and re-entering the quotes around control bytes.
      {"line break inside", "AB\r\nC", "'AB'#13#10'C'"},
      {"control bytes at both ends", "\tx\x1F", "#9'x'#31"},
      // 32 is the first quoted byte, 127 is quoted too.
      {"space and delete", " \x7F", "' \x7F'"},
      // The bytes of a multi-byte character are copied unchanged.
      {"utf-8", "\xC3\xA9t\xC3\xA9", "'\xC3\xA9t\xC3\xA9'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pascalLiteral(c.text), c.expected);
  }
}

TEST(ConsoleTextTest, WritesControlBytesAsNumbers) {
  // An escape sequence would clear the screen; byte 0 must not end the text; 127 and
  // multi-byte characters stay as they are, as in Pascal literals.
  EXPECT_EQ(consoleText("a\x1B[2Jb"), "a#27[2Jb");
  EXPECT_EQ(consoleText(std::string("\0\t\n", 3)), "#0#9#10");
  EXPECT_EQ(consoleText("\x7F\xC3\xA9 #1"), "\x7F\xC3\xA9 #1");
}

TEST(LocalDateTimeTest, FromUnixSecondsIsUtc) {
  struct Case {
    std::int64_t seconds;
    const char *text;
  };
  const Case cases[] = {
      {0, "1970-01-01T00:00:00"},
      // Before 1970 counts backwards.
      {-1, "1969-12-31T23:59:59"},
      {1700000000, "2023-11-14T22:13:20"},
      // A leap day.
      {951782400, "2000-02-29T00:00:00"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(LocalDateTime::fromUnixSeconds(c.seconds).toIsoString(), c.text);
  }
  // A year past what the C library's calendar holds is refused, not wrapped around.
  EXPECT_THROW(LocalDateTime::fromUnixSeconds(INT64_MAX), OptionException);
}

} // namespace
} // namespace unitrev
