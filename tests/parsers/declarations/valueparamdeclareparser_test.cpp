#include "parsers/declarations/valueparamdeclareparser.hpp"

#include <gtest/gtest.h>

#include "parsers/declarations/useparser.hpp"
#include "support/conversion.hpp"
#include "support/subrecord.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;

struct TextCase {
  const char *what;
  UnitWriter::Decl decl;
  bool debug;
  std::vector<std::string> lines;
};

const TextCase kTextCases[] = {
    // No semicolon: the routine joins its parameters with "; ".
    {"plain", {"A", 0x03}, false, {"A: Integer"}},
    {"debug",
     {"A", 0x03, 1, 2},
     true,
     {"A: Integer{ flag1: $3, flag2: $1, flag3: $2, hash: $0, type index: 1, offset: $8 }"}},
    // A compiler-made parameter is a { } comment in debug mode, nothing otherwise.
    {"hidden, debug",
     {".p", 0x03},
     true,
     {"{ .p: Integer; flag1: $3, flag2: $0, flag3: $0, hash: $0, type index: 1, offset: $8 }"}},
    {"hidden, plain", {".p", 0x03}, false, {}},
};

TEST(ValueParamDeclareParserTest, Texts) {
  for (const TextCase &c : kTextCases) {
    SCOPED_TRACE(c.what);
    const Settings settings = test::testSettings(c.debug);
    DcuParser reader(settings);
    reader.init(UnitWriter().uses(0x64, {"System"}, {{'f', "Integer"}}).param(c.decl, 1, 8).data());
    test::readSubRecord<UseParser>(reader);
    const auto *param = test::readSubRecord<ValueParamDeclareParser>(reader);
    EXPECT_TRUE(reader.atEnd());
    const DcuStringArray text = param->text();
    EXPECT_EQ(text.contentType(), ContentType::None);
    EXPECT_EQ(text.lines(), c.lines);
  }
}

} // namespace
} // namespace unitrev
