#include "parsers/declarations/trailerrun.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "parsers/declarations/additionalparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::ParsedUnit;
using test::UnitWriter;

// System is symbol 1, its import Integer symbol 2 and type 1.
UnitWriter unitStart() {
  UnitWriter writer;
  writer.header().uses(0x64, {"System"}, {{'f', "Integer"}});
  return writer;
}

// Bytes of a trailer run: 'k', 'j' and '6' with seven zero values.
std::vector<std::uint8_t> runBytes(const std::string &markers) {
  std::vector<std::uint8_t> bytes;
  for (const char marker : markers) {
    bytes.push_back(static_cast<std::uint8_t>(marker));
    if (marker == '6')
      bytes.insert(bytes.end(), 7, 0);
  }
  return bytes;
}

struct RunCase {
  const char *what;
  std::string markers;
};

const RunCase kRunCases[] = {
    // No trailer: the next record follows at once.
    {"none", ""},
    // Each byte alone.
    {"j", "j"},
    {"k", "k"},
    {"6", "6"},
    // Any order and repetitions, which the single optional trailer did not take.
    {"k then j", "kj"},
    {"j then 6", "j6"},
    {"6 k 6 j", "6k6j"},
};

// Record kinds that end in a trailer run, each written with the run given.
struct RecordKind {
  const char *what;
  std::function<void(UnitWriter &, const std::vector<std::uint8_t> &)> write;
};

const std::vector<RecordKind> &recordKinds() {
  static const std::vector<RecordKind> kinds = {
      {"variable", [](UnitWriter &w, const auto &run) { w.variable({"V"}, 1).bytes(run); }},
      {"typed constant",
       [](UnitWriter &w, const auto &run) { w.typedConstant({".c"}, 1, 0).bytes(run); }},
      {"constant", [](UnitWriter &w, const auto &run) { w.constant({"C"}, 1, 5).bytes(run); }},
      {"type declaration",
       [](UnitWriter &w, const auto &run) { w.typeDeclaration("T", 0, 1).bytes(run); }},
      {"symbol", [](UnitWriter &w, const auto &run) { w.symbol({"S"}, 0).bytes(run); }},
      {"routine",
       [](UnitWriter &w, const auto &run) {
         w.routine({"P"}, {.resultType = 1}).routineEnd().bytes(run);
       }},
  };
  return kinds;
}

// Guards against a run that stops early (the loop then rejects 'k', 'j' or '6' as a tag) and
// against additional records that take no symbol number.
TEST(TrailerRunTest, EveryRecordKindTakesAnyRunAndEachAdditionalRecordIsNumbered) {
  for (const RecordKind &kind : recordKinds()) {
    for (const RunCase &c : kRunCases) {
      SCOPED_TRACE(std::string(kind.what) + ", " + c.what);
      UnitWriter writer = unitStart();
      kind.write(writer, runBytes(c.markers));
      writer.symbol({"After"}, 0).endOfUnit();
      ParsedUnit unit(writer.data(), test::testSettings(false));
      const std::size_t additionals = std::count(c.markers.begin(), c.markers.end(), '6');
      // System, Integer, the record, its additional records, then After.
      const std::uint64_t after = 3 + additionals + 1;
      EXPECT_EQ(unit->symbolName(after), "After");
      for (std::uint64_t n = 4; n < after; ++n)
        EXPECT_NE(dynamic_cast<const AdditionalParser *>(unit->symbols.find(n)), nullptr);
    }
  }
}

// Guards against losing the extra size of the owner's code block piece.
TEST(TrailerRunTest, TheFirstAdditionalRecordIsTheOwnersAndMarkersAreKeptInOrder) {
  UnitWriter writer = unitStart();
  UnitWriter bytes;
  bytes.u8('k')
      .additional({0x12345678, 0, 300, 0, 0, 9, 0})
      .u8('j')
      .additional({0, 0, 0, 0, 0, 3, 0});
  Settings settings = test::testSettings(false);
  std::vector<std::uint8_t> data = bytes.data();
  data.push_back(0x61); // any other byte ends the run
  DcuParser reader(settings);
  reader.init(data);
  const TrailerRun run = readTrailers(reader);
  ASSERT_NE(run.additional, nullptr);
  EXPECT_EQ(run.additional->extraSize(), 9u);
  EXPECT_EQ(run.markers(), "k6j6");
  EXPECT_EQ(run.debugText(), "trailers: k 6 j 6");
  EXPECT_EQ(reader.peekUInt8(), 0x61);
  EXPECT_EQ(reader.symbols.highest(), 2u);
}

// Guards against a run at the end of the data being taken for a truncated record.
TEST(TrailerRunTest, TheEndOfTheDataEndsTheRun) {
  Settings settings = test::testSettings(false);
  DcuParser reader(settings);
  reader.init({'j', 'k'});
  const TrailerRun run = readTrailers(reader);
  EXPECT_EQ(run.markers(), "jk");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(TrailerRun().debugText(), "");
}

} // namespace
} // namespace unitrev
