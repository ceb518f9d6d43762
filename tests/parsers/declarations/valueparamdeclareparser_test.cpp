#include "parsers/declarations/valueparamdeclareparser.hpp"

#include <gtest/gtest.h>

#include "parsers/declarations/useparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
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

// An open array parameter's type is an anonymous array indexed 0 .. -1. Written through a
// procedural type, which hands its own text of the type to the parameter. Types: 1 Integer,
// 2 System.TVarRec, 3 Other.TVarRec, 4 the range 0 .. -1, 5 the range 0 .. 9, 6 to 10 the
// arrays, 11 Void, 12 the procedural type TEvent = procedure(const A: <array>).
TEST(ValueParamDeclareParserTest, OpenArrays) {
  struct OpenArrayCase {
    const char *fault;
    std::uint64_t type;
    const char *line;
  };
  const OpenArrayCase cases[] = {
      {"bounds written instead of an open array", 6,
       "TEvent = procedure(const A: array of Integer);"},
      {"packed flag kept on an open array", 7, "TEvent = procedure(const A: array of Integer);"},
      {"TVarRec elements not written as const", 8, "TEvent = procedure(const A: array of const);"},
      {"a TVarRec of another unit taken for System's", 9,
       "TEvent = procedure(const A: array of Other.TVarRec);"},
      {"a static array taken for an open one", 10,
       "TEvent = procedure(const A: array [0 .. 9] of Integer);"},
  };
  for (const OpenArrayCase &c : cases) {
    SCOPED_TRACE(c.fault);
    UnitWriter w;
    w.header().uses('d', {"System"}, {{'f', "Integer"}, {'f', "TVarRec"}});
    w.uses('d', {"Other"}, {{'f', "TVarRec"}});
    w.range('D', 0, -1).range('D', 0, 9);
    w.arrayType(4, 1).arrayType(4, 1, 0x01).arrayType(4, 2).arrayType(4, 3).arrayType(5, 1, 0, 40);
    w.voidType().procedureType(4, 11).param({"A", 0x31}, c.type).u8(0x63);
    w.typeDeclaration("TEvent", 0x40, 12).endOfUnit();
    test::ParsedUnit unit(w.data(), test::testSettings(false));
    EXPECT_EQ(unit->declarations.back()->text().lines(), std::vector<std::string>{c.line});
  }
}

} // namespace
} // namespace unitrev
