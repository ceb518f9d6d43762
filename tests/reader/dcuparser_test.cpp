#include "reader/dcuparser.hpp"

#include <gtest/gtest.h>

#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;

struct PackedCase {
  const char *what;
  std::vector<std::uint8_t> bytes;
  std::uint64_t unsignedValue;
  std::int64_t signedValue;
};

// Every form of packed integer, both readings, with the number of bytes it takes.
const PackedCase kPackedCases[] = {
    {"one byte zero", {0x00}, 0, 0},
    {"one byte top", {0xFE}, 127, -1},
    {"one byte positive", {0x7E}, 63, 63},
    {"one byte negative", {0x80}, 64, -64},
    {"two bytes top", {0xFD, 0xFF}, 16383, -1},
    {"two bytes value", {0x05, 0x01}, 0x41, 0x41},
    {"three bytes top", {0xFB, 0xFF, 0xFF}, 2097151, -1},
    {"three bytes sign from bit 23", {0x03, 0x00, 0x80}, 0x100000, -0x100000},
    // Four-byte form: b0 & 0x0F = 0x07, the word of b0..b3 shifted by 4; real units hold
    // these directly before the next record's tag.
    {"four bytes", {0x07, 0xAF, 0x6C, 0x0A}, 0xA6CAF0, 0xA6CAF0},
    {"four bytes high nibble set", {0xF7, 0xFF, 0xFF, 0xFF}, 0x0FFFFFFF, -1},
    {"four bytes signed", {0x17, 0x50, 0x69, 0xD4}, 0xD469501, static_cast<std::int32_t>(0xD4695017) >> 4},
    {"five bytes", {0x0F, 0x78, 0x56, 0x34, 0x12}, 0x12345678, 0x12345678},
    {"five bytes bits 4-7 ignored", {0x8F, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF, -1},
    {"nine bytes", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, 0x0807060504030201, 0x0807060504030201},
};

TEST(DcuParserTest, PackedIntegersInEveryForm) {
  for (const PackedCase &c : kPackedCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = c.bytes;
    bytes.push_back(0x61); // the next record must be left alone
    Settings settings;
    DcuParser unsignedReader(settings);
    unsignedReader.init(bytes);
    EXPECT_EQ(unsignedReader.readPackedUInt(), c.unsignedValue);
    EXPECT_EQ(unsignedReader.position(), c.bytes.size());
    DcuParser signedReader(settings);
    signedReader.init(bytes);
    EXPECT_EQ(signedReader.readPackedInt(), c.signedValue);
    EXPECT_EQ(signedReader.position(), c.bytes.size());
  }
}

TEST(DcuParserTest, WriterRoundTripsPackedIntegers) {
  const std::uint64_t values[] = {0, 127, 128, 16383, 16384, 2097151, 2097152, 0x0FFFFFFF,
                                  0x10000000, 0xFFFFFFFF, 0x100000000};
  const std::int64_t signedValues[] = {0, -1, 63, -64, 64, -65, -8192, 8191, -1048576,
                                       1048576, -0x8000000, 0x7FFFFFF, INT32_MIN, INT64_MIN};
  UnitWriter writer;
  for (auto v : values) writer.packedUInt(v);
  for (auto v : signedValues) writer.packedInt(v);
  Settings settings;
  DcuParser reader(settings);
  reader.init(writer.data());
  for (auto v : values) EXPECT_EQ(reader.readPackedUInt(), v);
  for (auto v : signedValues) EXPECT_EQ(reader.readPackedInt(), v);
  EXPECT_TRUE(reader.atEnd());
}

TEST(DcuParserTest, ReadsNeverPassTheEndOfTheData) {
  Settings settings;
  DcuParser reader(settings);
  reader.init({0x0F, 0x01, 0x02});
  EXPECT_THROW(reader.readPackedUInt(), DcuException);
  EXPECT_EQ(reader.position(), 0u);
  EXPECT_THROW(reader.readUInt32(), DcuException);
  EXPECT_THROW(reader.readBytes(4), DcuException);
  EXPECT_THROW(reader.skip(0xFFFFFFFF), DcuException);
  EXPECT_EQ(reader.readUInt16(), 0x010F);
  try {
    reader.readUInt16();
    FAIL() << "no exception";
  } catch (const DcuException &error) {
    EXPECT_STREQ(error.what(), "Unit data ends early: 2 bytes needed at $2, 1 left.");
  }
}

// Names: one length byte, or 0xFF and a u32 length (generic instances reach 300 bytes).
TEST(DcuParserTest, NamesInBothLengthForms) {
  const std::string longName = "{AsyncCalls}TMultiArgProcCall<" + std::string(270, 'T') + ">";
  struct Case {
    const char *what;
    std::vector<std::uint8_t> bytes;
    std::string name; // empty: the read fails
  } cases[] = {
      // The common form stays one byte.
      {"short", UnitWriter().name("Form1").data(), "Form1"},
      // The longest name the one-byte form holds.
      {"254 bytes", UnitWriter().name(std::string(254, 'a')).data(), std::string(254, 'a')},
      // Read as one length byte, 0xFF took 255 bytes and lost the frame of the record.
      {"long form", UnitWriter().name(longName).data(), longName},
      // A u32 length past the data fails instead of reading beyond it.
      {"long form past the end", UnitWriter().u8(0xFF).u32(0xFFFFFFF0).text("ab").data(), ""},
      // The u32 itself cut short.
      {"long form cut in its length", UnitWriter().u8(0xFF).u8(1).data(), ""},
  };
  for (const Case &item : cases) {
    SCOPED_TRACE(item.what);
    Settings settings;
    DcuParser reader(settings);
    reader.init(item.bytes);
    if (item.name.empty()) {
      EXPECT_THROW(reader.readShortString(), DcuException);
      continue;
    }
    EXPECT_EQ(reader.readShortString(), item.name);
    EXPECT_TRUE(reader.atEnd());
  }
}

// The '&' of a generic class instance names it "." + 255 bytes in the long form; the record
// after it must still be read in its frame.
TEST(DcuParserTest, RecordWithLongNameKeepsTheFrame) {
  const std::string vmtName = "." + std::string(255, 'T');
  const auto bytes = UnitWriter()
                         .header()
                         .sourceFile("G.pas", 0)
                         .classSymbol({vmtName, 0x40, 0, 0, 0x12345678}, 3)
                         .variable({"Form1", 0x40, 0, 0, 7}, 4)
                         .endOfUnit()
                         .data();
  test::ParsedUnit unit(bytes);
  ASSERT_EQ(unit->symbols.highest(), 2u);
  EXPECT_EQ(unit->symbolName(1), vmtName);
  EXPECT_EQ(unit->symbolName(2), "Form1");
}

TEST(DcuParserTest, HeaderIsChecked) {
  Settings settings;
  DcuParser reader(settings);
  reader.init(UnitWriter().header(test::kCompiledAt, 0, 0x1600034C).endOfUnit().data());
  try {
    reader.parse();
    FAIL() << "no exception";
  } catch (const DcuException &error) {
    EXPECT_STREQ(error.what(), "Unknown Delphi unit version.");
  }
  EXPECT_EQ(reader.version, 0u);
}

TEST(DcuParserTest, HeaderFieldsAreRead) {
  Settings settings;
  DcuParser reader(settings);
  reader.init(UnitWriter().header(test::kCompiledAt, 1234).endOfUnit().data());
  reader.parse();
  EXPECT_EQ(reader.version, 14u);
  EXPECT_EQ(reader.fileSize, 1234u);
  EXPECT_EQ(reader.compiledAt.toText(), "2011-03-04T10:20:30");
}

TEST(DcuParserTest, UnknownTagNamesTagAndOffset) {
  Settings settings;
  DcuParser reader(settings);
  reader.init(UnitWriter().header().u8(0x99).data());
  try {
    reader.parse();
    FAIL() << "no exception";
  } catch (const DcuException &error) {
    EXPECT_STREQ(error.what(), "Unknown command: $99@$11");
  }
}

TEST(DcuParserTest, BytesAfterTheEndOfUnitAreNotRead) {
  Settings settings;
  DcuParser reader(settings);
  reader.init(UnitWriter().header().endOfUnit().u8(0x99).data());
  EXPECT_NO_THROW(reader.parse());
}

struct DosCase {
  std::uint32_t value;
  const char *text;
};

TEST(DcuParserTest, DosDateTimes) {
  // A word that is no valid date keeps its raw value: most library units carry $FFFFFFFF.
  const DosCase cases[] = {
      {test::dosDateTime(2011, 3, 4, 10, 20, 30), "2011-03-04T10:20:30"},
      {test::dosDateTime(2000, 2, 29, 23, 59, 58), "2000-02-29T23:59:58"},
      {0, "unknown ($00000000)"},
      {0xFFFFFFFF, "unknown ($FFFFFFFF)"},
      {test::dosDateTime(2011, 13, 4, 10, 20, 30), "unknown ($3FA4528F)"},   // month 13
      {test::dosDateTime(2011, 2, 29, 10, 20, 30), "unknown ($3E5D528F)"},   // no 29 February
      {test::dosDateTime(2011, 3, 4, 24, 20, 30), "unknown ($3E64C28F)"},    // hour 24
      {test::dosDateTime(2011, 3, 4, 10, 60, 30), "unknown ($3E64578F)"},    // minute 60
      {test::dosDateTime(2011, 3, 4, 10, 20, 0) | 30, "unknown ($3E64529E)"}, // second 60
  };
  for (const DosCase &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decodeDosDateTime(c.value).toText(), c.text);
  }
}

TEST(DcuParserTest, MainSourceFileNamesTheUnit) {
  Settings settings;
  DcuParser reader(settings);
  reader.init(UnitWriter()
                  .header()
                  .sourceFile("C:\\ERP\\units\\uConst.pas", 0)
                  .sourceFile("Other.inc", 2)
                  .endOfUnit()
                  .data());
  reader.parse();
  EXPECT_EQ(reader.unitName, "uConst");
  ASSERT_EQ(reader.sourceFiles.size(), 2u);
  EXPECT_EQ(reader.sourceFileName(2), "Other.inc"); // by its number, not its place
}

} // namespace
} // namespace unitrev
