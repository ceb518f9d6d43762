#include "parsers/declarations/resourcestringparser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;
using Lines = std::vector<std::string>;

constexpr std::uint64_t kInterfaceBit = 0x40;

// The lines between "interface" and "implementation" of the plain text.
Lines interfaceLines(const std::vector<std::uint8_t> &bytes, bool debug = false) {
  const Lines lines = test::splitLines(test::convert(bytes, test::testSettings(debug)).text);
  const auto begin = std::find(lines.begin(), lines.end(), "interface");
  const auto end = std::find(begin, lines.end(), "implementation");
  return Lines(begin == lines.end() ? lines.end() : begin + 1, end);
}

UnitWriter unitStart() { return std::move(UnitWriter().header().sourceFile("Strs.pas", 0)); }

struct TextCase {
  const char *what;
  std::u16string text;
  const char *line;
};

const TextCase kTextCases[] = {
    {"plain text", u"Hello", "  SText = 'Hello';"},
    // Quotes inside are doubled, or the literal ends early.
    {"quote", u"Can't", "  SText = 'Can''t';"},
    // UTF-16 beyond Latin-1 becomes UTF-8, not code-page bytes.
    {"non-ASCII", u"Gr\u00F6\u00DFe \u20AC",
     "  SText = 'Gr\xC3\xB6\xC3\x9F"
     "e \xE2\x82\xAC';"},
    // Control characters leave the quotes as in every Pascal literal.
    {"line break", u"a\r\nb", "  SText = 'a'#13#10'b';"},
    {"empty text", u"", "  SText = '';"},
};

TEST(ResourceStringParserTest, TextFromTheFollowingConstant) {
  for (const TextCase &c : kTextCases) {
    SCOPED_TRACE(c.what);
    const auto bytes = unitStart()
                           .resourceString({"SText", kInterfaceBit, 0, 0, 0x1234}, 5)
                           .resourceStringText(c.text)
                           .endOfUnit()
                           .data();
    EXPECT_EQ(interfaceLines(bytes), (Lines{"", "resourcestring", c.line, ""}));
  }
}

TEST(ResourceStringParserTest, AdditionalInformationBetween) {
  // The compiler puts a 0x9C (e.g. for `deprecated`) between the record and its text; the
  // text is found by symbol number, not by the record right after it.
  const auto bytes = unitStart()
                         .resourceString({"SOld"}, 5)
                         .memberInfo(1, 0)
                         .resourceStringText(u"old")
                         .resourceString({"SNew"}, 5)
                         .resourceStringText(u"new")
                         .endOfUnit()
                         .data();
  ParsedUnit unit(bytes);
  ASSERT_EQ(unit->symbols.size(), 4u);
  const auto *first = dynamic_cast<const ResourceStringParser *>(unit->symbols[0]);
  const auto *second = dynamic_cast<const ResourceStringParser *>(unit->symbols[2]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->value(), "old");
  EXPECT_EQ(second->value(), "new");
  // Both in one group under one heading, in the implementation section (no interface bit).
  const Lines lines = test::splitLines(test::convert(bytes, test::testSettings(false)).text);
  const auto at = std::find(lines.begin(), lines.end(), "resourcestring");
  ASSERT_NE(at, lines.end());
  EXPECT_GT(at - std::find(lines.begin(), lines.end(), "implementation"), 0);
  EXPECT_EQ(Lines(at, at + 3), (Lines{"resourcestring", "  SOld = 'old';", "  SNew = 'new';"}));
}

TEST(ResourceStringParserTest, FourBytesOfTheCodeBlockEach) {
  // Each resourcestring owns the module pointer of its resource record in the code block;
  // claiming nothing would give the next owner the strings' bytes.
  const auto bytes = unitStart()
                         .resourceString({"SOne"}, 5)
                         .resourceStringText(u"1")
                         .resourceString({"STwo"}, 5)
                         .resourceStringText(u"2")
                         .codeBlock({1, 2, 3, 4, 5, 6, 7, 8})
                         .endOfUnit()
                         .data();
  ParsedUnit unit(bytes);
  const auto *first = dynamic_cast<const ResourceStringParser *>(unit->symbols[0]);
  const auto *second = dynamic_cast<const ResourceStringParser *>(unit->symbols[2]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->dataOffset, 0u);
  EXPECT_EQ(second->dataOffset, 4u);
  // A code block too short for them is refused, naming the string.
  EXPECT_NE(test::parseError(unitStart().resourceString({"SOne"}, 5).codeBlock({1, 2}).endOfUnit().data())
                .find("'SOne'"),
            std::string::npos);
}

struct MissingCase {
  const char *what;
  std::vector<std::uint8_t> after;
};

TEST(ResourceStringParserTest, NoTextIsNotGuessed) {
  const std::vector<std::uint8_t> wrongLength =
      UnitWriter().constantBytes({"."}, 2, {9, 0, 0, 0, 'a', 0, 0, 0}, 2).data();
  const std::vector<std::uint8_t> otherName =
      UnitWriter().constantBytes({".X"}, 2, {1, 0, 0, 0, 'a', 0, 0, 0}, 2).data();
  const MissingCase cases[] = {
      // The unit ends after the record: nothing follows to take the text from.
      {"nothing after it", {}},
      // A length that does not match the bytes must not be read as text.
      {"wrong length", wrongLength},
      // Only the compiler's "." constant holds the text.
      {"ordinary constant after it", otherName},
  };
  for (const MissingCase &c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes =
        unitStart().resourceString({"SText", kInterfaceBit}, 5).bytes(c.after).endOfUnit().data();
    ParsedUnit unit(bytes);
    const auto *record = dynamic_cast<const ResourceStringParser *>(unit->symbols[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->value().has_value());
    const Lines lines = interfaceLines(bytes);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "// resourcestring SText without text"),
              lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "resourcestring"), lines.end());
  }
}

TEST(ResourceStringParserTest, DebugFields) {
  const auto bytes = unitStart()
                         .resourceString({"SText", kInterfaceBit, 0, 0, 0xABCD}, 5)
                         .resourceStringText(u"x")
                         .endOfUnit()
                         .data();
  const Lines lines = interfaceLines(bytes, true);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "  SText = 'x'; // flag1: $40, flag2: $0, flag3: $0, hash: $ABCD, "
                      "type index: 5, offset: $0, data offset: $0"),
            lines.end());
}

} // namespace
} // namespace unitrev
