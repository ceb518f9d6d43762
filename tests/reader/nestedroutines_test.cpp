#include "reader/nestedroutines.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/conversion.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;
using Lines = std::vector<std::string>;

constexpr std::uint64_t kVoid = 2;
// Symbols 1 System, 2 Integer, then the routines in this order.
constexpr std::uint64_t kInner2 = 3, kInner = 4;

// Inner2 is called by Inner, Inner by Outer, each after push ebp (the caller's frame); Sibling
// calls Inner too, but with the frame it was given (push [ebp+8]): the form of a routine at
// the same depth, which says nothing about the owner. Called gets push ebp calls from two
// routines and stays at unit level, as does Early, whose caller comes before it.
std::vector<std::uint8_t> nestedUnit() {
  const std::vector<std::uint8_t> block = {
      0xC3,                                           // Inner2, at 0
      0x55, 0xE8, 0,    0,    0, 0, 0xC3,             // Inner, at 1: push ebp; call Inner2
      0x55, 0xE8, 0,    0,    0, 0, 0xC3,             // Outer, at 8: push ebp; call Inner
      0xFF, 0x75, 0x08, 0xE8, 0, 0, 0,    0,    0xC3, // Sibling, at 15: push [ebp+8]; call Inner
      0xC3,                                           // Called, at 24
      0x55, 0xE8, 0,    0,    0, 0, 0x55, 0xE8, 0,
      0,    0,    0,                            // Caller, at 25: calls Called and Early
      0xC3, 0x55, 0xE8, 0,    0, 0, 0,    0xC3, // Caller2, at 38: calls Called
      0xC3,                                     // Early, at 45
  };
  UnitWriter w;
  w.header().sourceFile("U.pas").uses(0x64, {"System"}, {{'f', "Integer"}}).voidType();
  const auto routine = [&](const char *name, std::uint64_t size) {
    w.routine({name}, {.codeSize = size, .resultType = kVoid}).routineEnd();
  };
  routine("Inner2", 1);
  routine("Inner", 7);
  routine("Outer", 7);
  routine("Sibling", 9);
  routine("Called", 1);
  routine("Caller", 13);
  routine("Caller2", 7);
  routine("Early", 1);
  w.codeBlock(block);
  // Symbols: 5 Outer, 6 Sibling, 7 Called, 8 Caller, 9 Caller2, 10 Early.
  w.fixups(
      {{3, 1, kInner2}, {10, 1, kInner}, {19, 1, kInner}, {27, 1, 7}, {33, 1, 10}, {40, 1, 7}});
  return w.endOfUnit().data();
}

TEST(NestedRoutinesTest, NestedRoutinesStandInTheirOwnerToAnyDepth) {
  const Lines lines = test::splitLines(test::convert(nestedUnit(), test::testSettings(false)).text);
  const auto start = std::find(lines.begin(), lines.end(), "implementation");
  const auto end = std::find(start, lines.end(), "end.");
  const Lines implementation(start, end);
  const Lines outer = {"procedure Outer;",
                       "",
                       "  procedure Inner;",
                       "",
                       "    procedure Inner2;",
                       "    asm",
                       "    @@00000000:\tret",
                       "    end;",
                       "",
                       "  asm",
                       "  @@00000000:\tpush       ebp",
                       "  @@00000001:\tcall       Inner2",
                       "  @@00000006:\tret",
                       "  end;",
                       "",
                       "asm"};
  const auto at =
      std::search(implementation.begin(), implementation.end(), outer.begin(), outer.end());
  EXPECT_NE(at, implementation.end()) << fmt::format("{}", fmt::join(implementation, "\n"));
  // Each routine once: the nested ones only inside their owner; the others at unit level.
  for (const char *heading : {"procedure Inner;", "procedure Inner2;", "procedure Called;",
                              "procedure Early;", "procedure Sibling;"}) {
    SCOPED_TRACE(heading);
    const auto count = std::count_if(lines.begin(), lines.end(), [&](const std::string &line) {
      return line.find(heading) != std::string::npos;
    });
    EXPECT_EQ(count, 1);
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "procedure Called;"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "procedure Early;"), lines.end());
}

} // namespace
} // namespace unitrev
