#include "parsers/declarations/variabledeclareparser.hpp"

#include <gtest/gtest.h>

#include "parsers/declarations/additionalparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Type 5 is Integer.
UnitWriter typesUnit() {
  UnitWriter writer;
  writer.header().uses(
      0x64, {"System"},
      {{'f', "Byte"}, {'f', "Word"}, {'f', "Cardinal"}, {'f', "Int64"}, {'f', "Integer"}});
  return writer;
}

const VariableDeclareParser &variable(ParsedUnit &unit, std::size_t declaration) {
  return dynamic_cast<const VariableDeclareParser &>(*unit->declarations.at(declaration));
}

struct TextCase {
  const char *what;
  UnitWriter::Decl decl;
  std::uint64_t typeIndex;
  std::int64_t offset;
  bool debug;
  ContentType contentType;
  std::vector<std::string> lines;
};

const TextCase kTextCases[] = {
    // The plain form under a var heading.
    {"plain", {"X", 0x40}, 5, 0, false, ContentType::Var, {"X: Integer;"}},
    // Debug form: every raw field in hexadecimal, the type index in decimal.
    {"debug",
     {"X", 0x40, 0, 0x10, 0x1234},
     5,
     0,
     true,
     ContentType::Var,
     {"X: Integer{ flag1: $40, flag2: $0, flag3: $10, hash: $1234, type index: 5, offset: $0 };"}},
    // A negative offset shows as its 64-bit two's complement, not with a minus sign.
    {"negative offset",
     {"L", 0x02},
     5,
     -8,
     true,
     ContentType::Var,
     {"L: Integer{ flag1: $2, flag2: $0, flag3: $0, hash: $0, type index: 5, "
      "offset: $FFFFFFFFFFFFFFF8 };"}},
    // A compiler-made name is only a comment, without a var heading.
    {"hidden, debug",
     {".1", 0},
     5,
     4,
     true,
     ContentType::None,
     {"// var .1: Integer; flag1: $0, flag2: $0, flag3: $0, hash: $0, type index: 5, offset: $4"}},
    {"hidden, plain", {".1", 0}, 5, 4, false, ContentType::None, {}},
    // A type index out of use does not fail the text.
    {"unknown type", {"X", 0x40}, 99, 0, false, ContentType::Var, {"X: Unknown;"}},
};

TEST(VariableDeclareParserTest, Texts) {
  for (const TextCase &c : kTextCases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = typesUnit();
    writer.variable(c.decl, c.typeIndex, c.offset);
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(c.debug));
    const DcuStringArray text = variable(unit, 0).text();
    EXPECT_EQ(text.contentType(), c.contentType);
    EXPECT_EQ(text.lines(), c.lines);
  }
}

struct TrailerCase {
  const char *what;
  std::vector<std::uint8_t> trailer;
  bool additional;
};

TEST(VariableDeclareParserTest, Trailers) {
  const TrailerCase cases[] = {
      // No trailer: the next byte is the next record's tag and stays.
      {"none", {}, false},
      // 'j' alone is consumed.
      {"j", {'j'}, false},
      // '6' opens an additional record of seven packed values (the sixth in two bytes).
      {"additional", {'6', 2, 4, 6, 8, 10, 0x01, 0x01, 14}, true},
  };
  for (const TrailerCase &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = typesUnit();
    writer.variable({"X", 0x40}, 5).bytes(c.trailer).variable({"Y", 0x40}, 5);
    ParsedUnit unit(writer.endOfUnit().data());
    ASSERT_EQ(unit->declarations.size(), 2u);
    EXPECT_EQ(variable(unit, 1).name, "Y");
    const AdditionalParser *additional = variable(unit, 0).additional;
    ASSERT_EQ(additional != nullptr, c.additional);
    if (additional != nullptr) {
      EXPECT_EQ(additional->values, (std::array<std::uint64_t, 7>{1, 2, 3, 4, 5, 64, 7}));
      EXPECT_EQ(additional->extraSize(), 64u);
    }
  }
}

TEST(VariableDeclareParserTest, AdditionalRecordTakesASymbolIndex) {
  UnitWriter writer = typesUnit();
  writer.variable({"X", 0x40}, 5).additional({0, 0, 0, 0, 0, 8, 0}).variable({"Y", 0x40}, 5);
  ParsedUnit unit(writer.endOfUnit().data());
  // Flags-less unit: System is 1, its five imports 2-6, X 7, the additional record 8.
  EXPECT_EQ(unit->symbolName(7), "X");
  EXPECT_EQ(unit->symbols.at(7), variable(unit, 0).additional);
  EXPECT_EQ(unit->symbolName(8), "Unknown");
  EXPECT_EQ(unit->symbolName(9), "Y");
}

TEST(VariableDeclareParserTest, RecordAtTheEndOfTheDataNeedsNoTrailer) {
  UnitWriter writer = typesUnit();
  writer.variable({"X", 0x40}, 5, -4);
  ParsedUnit unit(writer.endOfUnit().data());
  EXPECT_EQ(variable(unit, 0).offset, -4);
  EXPECT_EQ(variable(unit, 0).additional, nullptr);
}

TEST(VariableDeclareParserTest, CutRecordFails) {
  UnitWriter writer = typesUnit();
  writer.u8(0x20).nameFlags("X", 0x40).packedUInt(5);
  EXPECT_NE(test::parseError(writer.data()).find("Unit data ends early"), std::string::npos);
}

} // namespace
} // namespace unitrev
