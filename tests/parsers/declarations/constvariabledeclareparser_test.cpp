#include "parsers/declarations/constvariabledeclareparser.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Imported from System in this order, so type index = position + 1.
constexpr std::string_view kImported[] = {
    "Byte",     "Char",        "Word",       "Integer",       "Real48",     "Double",
    "Extended", "ShortString", "AnsiString", "UnicodeString", "WideString", "PChar"};
constexpr std::uint64_t kImportCount = std::size(kImported);
// Then Classes.TFoo, and the type definitions of the unit.
constexpr std::uint64_t kForeign = kImportCount + 1;
constexpr std::uint64_t kEnum = kImportCount + 2;     // size 1
constexpr std::uint64_t kSubrange = kImportCount + 3; // -5 .. 5, size 1
constexpr std::uint64_t kArray = kImportCount + 4;    // size 12
constexpr std::uint64_t kPair = kImportCount + 5;     // 0 .. 1
constexpr std::uint64_t kWords = kImportCount + 6;    // array [0 .. 1] of Word
constexpr std::uint64_t kTexts = kImportCount + 7;    // array [0 .. 1] of UnicodeString

std::uint64_t typeIndex(std::string_view name) {
  return static_cast<std::uint64_t>(std::find(std::begin(kImported), std::end(kImported), name) -
                                    std::begin(kImported)) +
         1;
}

UnitWriter typesUnit() {
  UnitWriter writer;
  writer.header().u8(0x64).nameFlags("System", 0);
  for (std::string_view name : kImported)
    writer.importItem({'f', name});
  writer.u8('c')
      .uses(0x64, {"Classes"}, {{'f', "TFoo"}})
      .enumType(0, 0, 2, 0, 1)
      .range(0x44, -5, 5, 1)
      .arrayType(kSubrange, typeIndex("Byte"), 0, 12)
      .range(0x44, 0, 1, 1)
      .arrayType(kPair, typeIndex("Word"), 0, 4)
      .arrayType(kPair, typeIndex("UnicodeString"), 0, 8);
  return writer;
}

// A typed constant's data: the 4-byte reference (the distance from its end to the
// characters), then the string header's words.
std::vector<std::uint8_t> longString(std::uint16_t elementSize, std::uint32_t length,
                                     std::vector<std::uint8_t> characters) {
  UnitWriter data;
  data.u32(12).u16(1252).u16(elementSize).u32(0xFFFFFFFF).u32(length).bytes(characters);
  return data.data();
}

std::vector<std::uint8_t> wideString(std::uint32_t byteCount, std::vector<std::uint8_t> chars) {
  UnitWriter data;
  data.u32(4).u32(byteCount).bytes(chars);
  return data.data();
}

std::vector<std::uint8_t> padded(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(std::max(bytes.size(), size));
  return bytes;
}

const ConstVariableDeclareParser &typedConstant(ParsedUnit &unit, std::size_t declaration) {
  return dynamic_cast<const ConstVariableDeclareParser &>(*unit->declarations.at(declaration));
}

struct SizeCase {
  const char *what;
  std::uint64_t typeIndex;
  std::vector<std::uint8_t> data; // padded with zeros to the expected size
  std::optional<std::uint64_t> extraSize;
  std::uint32_t size;
};

TEST(ConstVariableDeclareParserTest, DataSizes) {
  const SizeCase cases[] = {
      {"Byte", typeIndex("Byte"), {}, {}, 1},
      // Char is a UTF-16 unit in version 14.
      {"Char", typeIndex("Char"), {}, {}, 2},
      {"Word", typeIndex("Word"), {}, {}, 2},
      {"Integer", typeIndex("Integer"), {}, {}, 4},
      {"Real48", typeIndex("Real48"), {}, {}, 6},
      {"Double", typeIndex("Double"), {}, {}, 8},
      {"Extended", typeIndex("Extended"), {}, {}, 10},
      {"ShortString", typeIndex("ShortString"), {}, {}, 256},
      // 16 bytes before the characters, 5 characters and a zero padded to 8.
      {"AnsiString of 5",
       typeIndex("AnsiString"),
       longString(1, 5, {'H', 'e', 'l', 'l', 'o'}),
       {},
       24},
      // 4 characters leave no room for the zero byte: the padding adds a whole word.
      {"AnsiString of 4", typeIndex("AnsiString"), longString(1, 4, {'a', 'b', 'c', 'd'}), {}, 24},
      // The length counts elements: 3 UTF-16 units are 6 bytes.
      {"UnicodeString of 3", typeIndex("UnicodeString"), longString(2, 3, {}), {}, 24},
      {"empty UnicodeString", typeIndex("UnicodeString"), longString(2, 0, {}), {}, 20},
      // A nil reference is the empty string: no header follows (a header read there would
      // announce whatever bytes come next as its length).
      {"nil AnsiString", typeIndex("AnsiString"), {0, 0, 0, 0, 0x0A, 'E', 'x', 0}, {}, 4},
      {"nil WideString", typeIndex("WideString"), {0, 0, 0, 0, 0x55, 0x8B, 0xEC, 0x51}, {}, 4},
      // The WideString length word counts bytes.
      {"WideString of 6 bytes", typeIndex("WideString"), wideString(6, {}), {}, 16},
      // A pointer is 4 bytes followed by the additional record's extra bytes.
      {"PChar", typeIndex("PChar"), {}, 8, 12},
      // Types of the unit take their definition's size, plus the extra bytes.
      {"enumeration", kEnum, {}, {}, 1},
      {"array with extra bytes", kArray, {}, 4, 16},
  };
  for (const SizeCase &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = typesUnit();
    writer.typedConstant({"C", 0x40}, c.typeIndex, 0);
    if (c.extraSize)
      writer.additional({0, 0, 0, 0, 0, *c.extraSize, 0});
    writer.codeBlock(padded(c.data, c.size));
    ParsedUnit unit(writer.endOfUnit().data());
    EXPECT_EQ(typedConstant(unit, 0).dataSize(), c.size);
  }
}

struct ErrorCase {
  const char *what;
  std::uint64_t typeIndex;
  std::vector<std::uint8_t> block;
  std::string message; // or a part of it
};

TEST(ConstVariableDeclareParserTest, SizeErrors) {
  const ErrorCase cases[] = {
      // An imported type that is not a basic name has no known size, and the block ends
      // where its data starts.
      {"foreign type", kForeign, {}, "Can't infer const variable 'Classes.TFoo' size."},
      // A pointer to characters needs the additional record, or room in the block.
      {"PChar alone", typeIndex("PChar"), {}, "Can't infer const variable 'PChar' size."},
      // A value that passes the end of the block is never read.
      {"short block", typeIndex("Integer"), {1, 2}, "'C'"},
      // So is a string whose header announces more characters than the block holds.
      {"long string", typeIndex("UnicodeString"), padded(longString(2, 1000, {}), 20), "'C'"},
      // And a string header cut by the end of the block.
      {"cut header", typeIndex("AnsiString"), {12, 0, 0, 0, 0xE4, 0x04, 1, 0}, "'C'"},
  };
  for (const ErrorCase &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = typesUnit();
    writer.typedConstant({"C", 0x40}, c.typeIndex, 0).codeBlock(c.block);
    EXPECT_NE(test::parseError(writer.endOfUnit().data()).find(c.message), std::string::npos)
        << test::parseError(writer.data());
  }
}

TEST(ConstVariableDeclareParserTest, OffsetsMustFollowTheDataBeforeThem) {
  const struct {
    std::int64_t second;
    const char *delta;
  } cases[] = {
      // A gap after the first constant's 4 bytes.
      {6, "-2"},
      // An overlap with them.
      {2, "2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.second);
    UnitWriter writer = typesUnit();
    writer.typedConstant({"A", 0x40}, typeIndex("Integer"), 0)
        .typedConstant({"B", 0x40}, typeIndex("Integer"), c.second);
    // The block's bytes start after its tag and its one-byte size.
    const std::size_t blockOffset = writer.size() + 2;
    writer.codeBlock(std::vector<std::uint8_t>(16));
    EXPECT_EQ(test::parseError(writer.endOfUnit().data()),
              fmt::format("Before const variable declare 'B' at ${:X} has wrong size, delta is: "
                          "{}.",
                          blockOffset + c.second, c.delta));
  }
}

TEST(ConstVariableDeclareParserTest, ConsecutiveConstantsAreAccepted) {
  UnitWriter writer = typesUnit();
  writer.typedConstant({"A", 0x40}, typeIndex("Byte"), 0)
      .typedConstant({"B", 0x40}, typeIndex("UnicodeString"), 1)
      .typedConstant({"C", 0x40}, typeIndex("Word"), 21);
  std::vector<std::uint8_t> block = {7};
  const std::vector<std::uint8_t> empty = padded(longString(2, 0, {}), 20);
  block.insert(block.end(), empty.begin(), empty.end());
  block.insert(block.end(), {1, 0});
  writer.codeBlock(block);
  ParsedUnit unit(writer.endOfUnit().data());
  EXPECT_EQ(typedConstant(unit, 0).dataSize(), 1u);
  EXPECT_EQ(typedConstant(unit, 2).name, "B"); // the last two swap places with the block
}

struct TextCase {
  const char *what;
  UnitWriter::Decl decl;
  std::uint64_t typeIndex;
  std::vector<std::uint8_t> data;
  bool debug;
  std::string line; // {0} is the type name, {1} the file offset of the data
};

TEST(ConstVariableDeclareParserTest, Texts) {
  const TextCase cases[] = {
      // No type cast, unlike untyped constants.
      {"Integer", {"N", 0x40}, typeIndex("Integer"), {0x2A, 0, 0, 0}, false, "N: {0} = 42;"},
      // The debug offset is the data's position in the file.
      {"Integer, debug",
       {"N", 0x40, 1, 2, 0xBEEF},
       typeIndex("Integer"),
       {0x2A, 0, 0, 0},
       true,
       "N: {0} = 42; // flag1: $40, flag2: $1, flag3: $2, hash: $BEEF, type index: 4, "
       "offset: ${1:X}"},
      // A compiler-made name is a comment in debug mode.
      {"hidden",
       {".c", 0},
       typeIndex("Integer"),
       {0x2A, 0, 0, 0},
       true,
       "// const .c: {0} = 42; flag1: $0, flag2: $0, flag3: $0, hash: $0, type index: 4, "
       "offset: ${1:X}"},
      // flag1 bit 0x02 marks data the program may change (synautil.dcu: MyMonthNames $33,
      // declared `var`, beside the constant MyDayNames $31): an initialized variable, which
      // must not be written as a constant.
      {"writable", {"V", 0x42}, typeIndex("Integer"), {0x2A, 0, 0, 0}, false, "V: {0} = 42;"},
      {"writable hidden",
       {".v", 0x02},
       typeIndex("Integer"),
       {0x2A, 0, 0, 0},
       true,
       "// var .v: {0} = 42; flag1: $2, flag2: $0, flag3: $0, hash: $0, type index: 4, "
       "offset: ${1:X}"},
      // Version 14: one UTF-16 unit.
      {"Char", {"C", 0x40}, typeIndex("Char"), {'A', 0}, false, "C: {0} = 'A';"},
      // Decoded from the characters, with the header before them.
      {"AnsiString",
       {"S", 0x40},
       typeIndex("AnsiString"),
       longString(1, 5, {'H', 'e', 'l', 'l', 'o'}),
       false,
       "S: {0} = 'Hello';"},
      // The empty string is a nil reference alone.
      {"nil UnicodeString", {"E", 0x40}, typeIndex("UnicodeString"), {0, 0, 0, 0}, false,
       "E: {0} = '';"},
      {"WideString",
       {"W", 0x40},
       typeIndex("WideString"),
       wideString(4, {'H', 0, 'i', 0}),
       false,
       "W: {0} = 'Hi';"},
      // A subrange value has the width of its own data, not of the whole block.
      {"subrange", {"R", 0x40}, kSubrange, {0xFF}, false, "R: {0} = -1;"},
      // Arrays element by element, each element as wide as its share of the array.
      {"array", {"A", 0x40}, kWords, {1, 0, 0xFF, 0xFF}, false, "A: {0} = (1, 65535);"},
      // A length byte, then the characters; the rest of the 256 bytes is not read.
      {"ShortString",
       {"S", 0x40},
       typeIndex("ShortString"),
       padded({3, 'a', 'b', 'c', 0x77}, 256),
       false,
       "S: {0} = 'abc';"},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = typesUnit();
    // A constant before it, so that its offset is not 0.
    writer.typedConstant({"B", 0x40}, typeIndex("Byte"), 0).typedConstant(c.decl, c.typeIndex, 1);
    std::vector<std::uint8_t> block(1 + c.data.size() + 8, 0x77); // what follows is not read
    block[0] = 0x55;
    std::copy(c.data.begin(), c.data.end(), block.begin() + 1);
    writer.codeBlock(block);
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(c.debug));
    const DcuStringArray text = typedConstant(unit, 0).text(); // swapped to the front
    const std::string expected =
        fmt::format(fmt::runtime(c.line), unit->typeName(c.typeIndex), unit->codeBlockOffset + 1);
    EXPECT_EQ(text.lines(), std::vector<std::string>{expected});
    const ContentType heading = (c.decl.flag1 & 0x02) != 0 ? ContentType::Var : ContentType::Const;
    EXPECT_EQ(text.contentType(), c.decl.name[0] == '.' ? ContentType::None : heading);
  }
}

const ConstVariableDeclareParser &constantNamed(ParsedUnit &unit, std::string_view name) {
  for (const BaseParser *declaration : unit->declarations)
    if (const auto *constant = dynamic_cast<const ConstVariableDeclareParser *>(declaration);
        constant != nullptr && constant->name == name)
      return *constant;
  throw std::invalid_argument("no typed constant of that name");
}

// The bytes 1, 2, 3, ... of a code block.
std::vector<std::uint8_t> counting(std::size_t size) {
  std::vector<std::uint8_t> block(size);
  for (std::size_t i = 0; i < size; ++i)
    block[i] = static_cast<std::uint8_t>(i + 1);
  return block;
}

struct LayoutCase {
  const char *what;
  std::uint64_t typeIndex;
  void (*after)(UnitWriter &); // the records after the constant
  std::size_t blockSize;
  const char *line; // {0} is the type name
};

TEST(ConstVariableDeclareParserTest, SizesFromTheLayoutOfTheBlock) {
  const LayoutCase cases[] = {
      // The next typed constant's offset is the end of the data.
      {"next constant", kForeign,
       [](UnitWriter &w) {
         w.typedConstant({"B", 0x40}, typeIndex("Byte"), 4);
       },
       5, "A: {0} = {0}($04030201);"},
      // Less the code of a routine between them.
      {"routine between", kForeign,
       [](UnitWriter &w) {
         w.routine({"P", 0x40}, {.codeSize = 3}).routineEnd();
         w.typedConstant({"B", 0x40}, typeIndex("Byte"), 5);
       },
       6, "A: {0} = {0}($0201);"},
      // And of the extra bytes after the routine's code.
      {"routine with extra bytes", kForeign,
       [](UnitWriter &w) {
         w.routine({"P", 0x40}, {.codeSize = 1}).routineEnd().additional({0, 0, 0, 0, 0, 2, 0});
         w.typedConstant({"B", 0x40}, typeIndex("Byte"), 4);
       },
       5, "A: {0} = {0}($01);"},
      // And of the data of a type declared between them.
      {"type data between", kForeign,
       [](UnitWriter &w) {
         w.enumType(0, 0, 1, 3).typeDeclaration("TE", 0, kTexts + 1);
         w.typedConstant({"B", 0x40}, typeIndex("Byte"), 5);
       },
       6, "A: {0} = {0}($0201);"},
      // The last constant ends with the block.
      {"end of the block", kForeign, [](UnitWriter &) {}, 8, "A: {0} = {0}($0807060504030201);"},
      // Less the pieces after it.
      {"pieces after", kForeign,
       [](UnitWriter &w) {
         w.routine({"P", 0x40}, {.codeSize = 2}).routineEnd();
       },
       6, "A: {0} = {0}($04030201);"},
      // A pointer to characters without extra bytes is the 4-byte pointer alone.
      {"PChar alone", typeIndex("PChar"), [](UnitWriter &) {}, 4, "A: {0} = {0}($04030201);"},
  };
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = typesUnit();
    writer.typedConstant({"A", 0x40}, c.typeIndex, 0);
    c.after(writer);
    writer.codeBlock(counting(c.blockSize));
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
    const DcuStringArray text = constantNamed(unit, "A").text();
    EXPECT_EQ(text.lines(), std::vector<std::string>{
                                fmt::format(fmt::runtime(c.line), unit->typeName(c.typeIndex))});
  }
}

TEST(ConstVariableDeclareParserTest, ValuesOfAnotherUnitsLayoutAreTheirBytes) {
  // A record of another unit, 3 bytes up to the end of the block: the constant keeps its name
  // and type, and its value the bytes alone (no cast: 3 bytes are no ordinal width).
  UnitWriter writer = typesUnit();
  writer.typedConstant({"A", 0x40}, kForeign, 0).codeBlock(counting(3));
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(debug));
    EXPECT_EQ(constantNamed(unit, "A").dataSize(), 3u);
    const std::string value = "A: Classes.TFoo = ({ 3 bytes laid out in Classes: $01 $02 $03 });";
    const std::vector<std::string> lines = constantNamed(unit, "A").text().lines();
    ASSERT_EQ(lines.size(), 1u);
    // Debug mode adds the raw fields: the type index, and the size that the room gave.
    EXPECT_EQ(lines[0].rfind(value, 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].find("type index: 13,") != std::string::npos, debug) << lines[0];
    EXPECT_EQ(lines[0].ends_with(", size: 3 up to the next piece"), debug) << lines[0];
  }
}

TEST(ConstVariableDeclareParserTest, ExtraBytesDoNotSizeAnImportedType) {
  // A pointer type of another unit with its characters after it (the additional record's 8
  // extra bytes): the value is the 4 bytes of the address and the characters, the room up to
  // the end of the block, not the extra bytes alone.
  UnitWriter writer = typesUnit();
  writer.typedConstant({"A", 0x40}, kForeign, 0)
      .additional({0, 0, 0, 0, 0, 8, 0})
      .codeBlock(counting(12));
  ParsedUnit unit(writer.endOfUnit().data());
  EXPECT_EQ(constantNamed(unit, "A").dataSize(), 12u);
}

TEST(ConstVariableDeclareParserTest, ArrayStringsComeFromTheExtraData) {
  UnitWriter writer = typesUnit();
  // Two references (the first counted from the start of the extra data, the second the
  // empty string), then 18 extra bytes: a string header and the characters of 'ab'.
  writer.typedConstant({"T", 0x40}, kTexts, 0).additional({0, 0, 0, 0, 0, 18, 0});
  UnitWriter block;
  block.u32(12).u32(0).u16(1200).u16(2).u32(0xFFFFFFFF).u32(2).bytes({'a', 0, 'b', 0, 0, 0});
  writer.codeBlock(block.data());
  ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
  const ConstVariableDeclareParser &texts = constantNamed(unit, "T");
  EXPECT_EQ(texts.dataSize(), 26u);
  EXPECT_EQ(texts.text().lines(),
            std::vector<std::string>{"T: array [0 .. 1] of UnicodeString = ('ab', '');"});
}

TEST(ConstVariableDeclareParserTest, LinkedDataIsItsSizeInDebugModeOnly) {
  // The data symbols of linked object files are typed constants of the void type: no value
  // to decode (a decoder would refuse the unit), and no Pascal text.
  UnitWriter writer;
  writer.header().uses(0x64, {"System"}, {{'f', "Integer"}}).voidType();
  writer.typedConstant({"_dist_code", 0x40}, 2, 0).codeBlock({1, 2, 3, 4, 5, 6});
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(debug));
    const DcuStringArray text = constantNamed(unit, "_dist_code").text();
    if (!debug) {
      EXPECT_TRUE(text.lines().empty());
      continue;
    }
    ASSERT_EQ(text.lines().size(), 1u);
    const std::string start = "// const _dist_code: Void; 6 bytes of linked data; flag1: $40";
    EXPECT_EQ(text.lines()[0].rfind(start, 0), 0u) << text.lines()[0];
  }
}

} // namespace
} // namespace unitrev
