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

} // namespace
} // namespace unitrev
