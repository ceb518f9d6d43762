#include "reader/codeblockplacement.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/dcuparser.hpp"
#include "support/conversion.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// Types of every unit below: the imports Integer (1) and Classes.TFoo (2), then the unit's own.
constexpr std::uint64_t kInteger = 1;
constexpr std::uint64_t kForeign = 2;
constexpr std::uint64_t kStartFlag = 0;
// The unit's initialization routine is named by the number 1 in fixups.
constexpr std::uint64_t kInitializationSymbol = 1;

UnitWriter unitStart() {
  UnitWriter writer;
  writer.header()
      .dcuFlags("U")
      .uses(0x64, {"System"}, {{'f', "Integer"}})
      .uses(0x64, {"Classes"}, {{'f', "TFoo"}});
  return writer;
}

template <class T> T &recordNamed(DcuParser &unit, std::string_view name) {
  for (BaseParser *owner : unit.blockOwners)
    if (auto *record = dynamic_cast<T *>(owner); record != nullptr && record->name == name)
      return *record;
  throw std::invalid_argument("no block owner of that name");
}

// The symbol numbers of the records up to the code block, found by parsing them alone.
std::uint64_t symbolOf(const UnitWriter &records, std::string_view name) {
  ParsedUnit unit(UnitWriter(records).endOfUnit().data());
  for (const BaseParser *owner : unit->blockOwners)
    if (const auto *named = dynamic_cast<const NameFlagParser *>(owner);
        named && named->name == name)
      return unit->symbolNumber(owner);
  throw std::invalid_argument("no block owner of that name");
}

TEST(CodeBlockPlacementTest, StartFixupsPlaceThePiecesInTheirOwnOrder) {
  UnitWriter writer = unitStart();
  writer.routine({"P", 0x40}, {.codeSize = 3}).routineEnd();
  // Typed constants declared in routines hold offset 0 whatever their place.
  writer.typedConstant({"L", 0x40}, kInteger, 0);
  writer.typedConstant({"F", 0x40}, kForeign, 0);
  writer.routine({"U", 0x40}, {.codeSize = 2}).routineEnd();
  const std::uint64_t p = symbolOf(writer, "P");
  const std::uint64_t l = symbolOf(writer, "L");
  const std::uint64_t f = symbolOf(writer, "F");
  // The initialization code first, then P, L and F, which runs to the block's end.
  writer.codeBlock({0xC3, 0xC3, 0x90, 0x90, 0xC3, 0x2A, 0, 0, 0, 7, 8, 9});
  writer
      .fixups({{0, kStartFlag, kInitializationSymbol},
               {2, kStartFlag, p},
               {5, kStartFlag, l},
               {9, kStartFlag, f}})
      .endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "U").codeOffset, 0u);
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "P").codeOffset, 2u);
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "P").code.size(), 3u);
  const auto &local = recordNamed<ConstVariableDeclareParser>(*unit, "L");
  EXPECT_EQ(local.dataStart(), 5u);
  EXPECT_EQ(local.text().lines(), std::vector<std::string>{"L: Integer = 42;"});
  // A type that tells no size takes the room up to the next piece.
  const auto &foreign = recordNamed<ConstVariableDeclareParser>(*unit, "F");
  EXPECT_EQ(foreign.dataStart(), 9u);
  EXPECT_EQ(foreign.dataSize(), 3u);
}

TEST(CodeBlockPlacementTest, OwnersWithoutStartFixupFollowThePieceBeforeThem) {
  // The routines of linked object files have no start fixup; their code follows the piece
  // before them, and so does a constant after them.
  UnitWriter writer = unitStart();
  writer.routine({"A", 0x40}, {.codeSize = 2}).routineEnd();
  writer.routine({"B", 0x40}, {.codeSize = 3}).routineEnd();
  writer.typedConstant({"C", 0x40}, kForeign, 0);
  writer.routine({"D", 0x40}, {.codeSize = 1}).routineEnd();
  const std::uint64_t a = symbolOf(writer, "A");
  const std::uint64_t d = symbolOf(writer, "D");
  writer.codeBlock({0x90, 0xC3, 0x90, 0x90, 0xC3, 1, 2, 0xC3});
  writer.fixups({{0, kStartFlag, a}, {7, kStartFlag, d}}).endOfUnit();
  ParsedUnit unit(writer.data());
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "B").codeOffset, 2u);
  const auto &constant = recordNamed<ConstVariableDeclareParser>(*unit, "C");
  EXPECT_EQ(constant.dataStart(), 5u);
  EXPECT_EQ(constant.dataSize(), 2u); // up to D's start
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "D").codeOffset, 7u);
}

TEST(CodeBlockPlacementTest, OnlyTheFirstStartOfAnOwnerMarksAPiece) {
  // A second start fixup of A, and one of a number that no owner has, end no piece: C's
  // type tells no size, so its piece runs up to D's start.
  UnitWriter writer = unitStart();
  writer.routine({"A", 0x40}, {.codeSize = 2}).routineEnd();
  writer.typedConstant({"C", 0x40}, kForeign, 0);
  writer.routine({"D", 0x40}, {.codeSize = 1}).routineEnd();
  const std::uint64_t a = symbolOf(writer, "A");
  const std::uint64_t c = symbolOf(writer, "C");
  const std::uint64_t d = symbolOf(writer, "D");
  constexpr std::uint64_t kNoOwner = 99;
  writer.codeBlock({0x90, 0xC3, 0x90, 0xC3, 1, 2, 3, 0xC3});
  writer
      .fixups({{0, kStartFlag, a},
               {2, kStartFlag, a},
               {4, kStartFlag, c},
               {5, kStartFlag, kNoOwner},
               {7, kStartFlag, d}})
      .endOfUnit();
  ParsedUnit unit(writer.data());
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "A").codeOffset, 0u);
  const auto &constant = recordNamed<ConstVariableDeclareParser>(*unit, "C");
  EXPECT_EQ(constant.dataStart(), 4u);
  EXPECT_EQ(constant.dataSize(), 3u);
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "D").codeOffset, 7u);
}

TEST(CodeBlockPlacementTest, SymbolsDefinedInLinkedDataTakeNoPiece) {
  // A linked object file's data symbols (void type, flag1 0x30: RegularExpressionsAPI.dcu
  // __pcre_utf8_table3, crtl.dcu _CNumeric after _CMonetary) hold offsets inside its code, in
  // the object's own order; taken as pieces of the walk, the first one out of order refused
  // the unit.
  UnitWriter writer = unitStart();
  writer.voidType(); // type 3
  writer.linkedCode(6);
  writer.typedConstant({"_later", 0x30}, 3, 4).typedConstant({"_earlier", 0x30}, 3, 1);
  writer.routine({"D", 0x40}, {.codeSize = 1}).routineEnd();
  const std::uint64_t d = symbolOf(writer, "D");
  writer.codeBlock({1, 2, 3, 4, 5, 6, 0xC3});
  writer.fixups({{6, kStartFlag, d}}).endOfUnit();
  ParsedUnit unit(writer.data());
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "..").codeSize, 6u);
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "D").codeOffset, 6u);
  const auto &later = recordNamed<ConstVariableDeclareParser>(*unit, "_later");
  EXPECT_TRUE(later.isLinkedDefinition());
  EXPECT_EQ(later.dataStart(), 4u);
  const std::string text = test::convert(writer.data()).text;
  EXPECT_NE(text.find("// const _earlier: Void; defined in the linked data; flag1: $30"),
            std::string::npos);
  EXPECT_EQ(test::convert(writer.data(), test::testSettings(false)).text.find("_earlier"),
            std::string::npos);
}

TEST(CodeBlockPlacementTest, TypeDataGoesToTheDeclarationThatAStartFixupNames) {
  UnitWriter writer = unitStart();
  // Type 3, four bytes of data. The alias TA is declared first, but the fixup names TE: an
  // alias that took the data would leave TE none and shift the pieces after it.
  writer.enumType(3, 0, 1, 4)
      .typeDeclaration("TA", 0x40, 3)
      .typeDeclaration("TE", 0x40, 3)
      .routine({"R", 0x40}, {.codeSize = 1})
      .routineEnd();
  const std::uint64_t e = symbolOf(writer, "TE");
  writer.codeBlock({1, 2, 3, 4, 0xC3});
  writer.fixups({{0, kStartFlag, e}}).endOfUnit();
  ParsedUnit unit(writer.data());
  const auto &definition = dynamic_cast<const TypeDefineParser &>(*unit->typeAt(3));
  EXPECT_EQ(definition.dataOwner, &recordNamed<TypeDeclareParser>(*unit, "TE"));
  EXPECT_EQ(definition.data.size(), 4u);
  EXPECT_EQ(recordNamed<FunctionDefineParser>(*unit, "R").codeOffset, 4u);
}

TEST(CodeBlockPlacementTest, ImportedTypeDataIsPassedOver) {
  // A declaration of an imported type can own type data in the block, of a size that no
  // record gives: the walk by sizes would find the constant after it misplaced.
  UnitWriter writer = unitStart();
  writer.typeDeclaration("TI", 0x4C, kForeign).typedConstant({"C", 0x40}, kInteger, 6);
  const std::uint64_t i = symbolOf(writer, "TI");
  const std::uint64_t c = symbolOf(writer, "C");
  writer.codeBlock({1, 2, 3, 4, 5, 6, 0x2A, 0, 0, 0});
  writer.fixups({{0, kStartFlag, i}, {6, kStartFlag, c}}).endOfUnit();
  ParsedUnit unit(writer.data(), test::testSettings(false));
  EXPECT_EQ(recordNamed<ConstVariableDeclareParser>(*unit, "C").text().lines(),
            std::vector<std::string>{"C: Integer = 42;"});
}

TEST(CodeBlockPlacementTest, WithoutFixupsTheSizesWalkTheBlock) {
  struct Case {
    const char *what;
    std::int64_t offset;
    std::string error; // empty: converts
  };
  const Case cases[] = {
      // Offset 0 after other pieces: a constant declared in a routine, at the running place.
      {"offset 0", 0, ""},
      // The offset the sizes give.
      {"offset 3", 3, ""},
      // Any other offset is a size the walk got wrong, and says so.
      {"offset 2", 2, "has wrong size, delta is: 1."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer = unitStart();
    writer.routine({"P", 0x40}, {.codeSize = 3}).routineEnd();
    writer.typedConstant({"L", 0x40}, kInteger, c.offset);
    writer.codeBlock({0x90, 0x90, 0xC3, 0x2A, 0, 0, 0});
    if (!c.error.empty()) {
      EXPECT_NE(test::parseError(writer.endOfUnit().data()).find(c.error), std::string::npos)
          << test::parseError(writer.data());
      continue;
    }
    ParsedUnit unit(writer.endOfUnit().data(), test::testSettings(false));
    const auto &local = recordNamed<ConstVariableDeclareParser>(*unit, "L");
    EXPECT_EQ(local.dataStart(), 3u);
    EXPECT_EQ(local.text().lines(), std::vector<std::string>{"L: Integer = 42;"});
  }
}

} // namespace
} // namespace unitrev
