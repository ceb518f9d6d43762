#include "reader/symboltable.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {
namespace {

// A record of no kind, only to be numbered.
struct PlainRecord final : BaseParser {};

std::vector<std::pair<std::uint64_t, BaseParser *>> entries(const SymbolTable &table) {
  std::vector<std::pair<std::uint64_t, BaseParser *>> found;
  table.forEach(
      [&](std::uint64_t number, BaseParser *record) { found.emplace_back(number, record); });
  return found;
}

// Guards against a number kept apart and lost, or given twice, when the records that follow
// make the dense part grow over it; and against lookups that differ between the two parts.
TEST(SymbolTableTest, NumbersKeptApartJoinTheDensePartUnchanged) {
  std::vector<PlainRecord> records(3001);
  SymbolTable table;
  constexpr std::uint64_t kFar = 5000; // past the holes the first record may pay for
  ASSERT_TRUE(table.insert(kFar, &records[0]));
  EXPECT_FALSE(table.insert(kFar, &records[1]));
  for (std::uint64_t number = 1; number <= 3000; ++number) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(table.insert(number, &records[number]));
    ASSERT_EQ(table.find(kFar), &records[0]);
  }
  EXPECT_FALSE(table.insert(kFar, &records[1]));
  EXPECT_EQ(table.count(), 3001u);
  EXPECT_EQ(table.highest(), kFar);
  EXPECT_EQ(table.find(3001), nullptr);
  const auto all = entries(table);
  ASSERT_EQ(all.size(), 3001u);
  EXPECT_EQ(all.back(), std::pair(kFar, static_cast<BaseParser *>(&records[0])));
  EXPECT_EQ(all[2999], std::pair(std::uint64_t{3000}, static_cast<BaseParser *>(&records[3000])));
}

// Guards against memory that follows the numbers: numbers far apart are stored one entry each
// and listed in ascending order; 0 never resolves.
TEST(SymbolTableTest, FarNumbersAreStoredApartInOrder) {
  std::vector<PlainRecord> records(4);
  SymbolTable table;
  const std::uint64_t numbers[] = {std::uint64_t{1} << 62, 7, std::uint64_t{1} << 40, UINT64_MAX};
  for (std::size_t i = 0; i < 4; ++i)
    ASSERT_TRUE(table.insert(numbers[i], &records[i]));
  EXPECT_FALSE(table.insert(0, &records[0]));
  EXPECT_EQ(table.find(0), nullptr);
  EXPECT_EQ(table.find(8), nullptr);
  EXPECT_EQ(table.highest(), UINT64_MAX);
  EXPECT_EQ(entries(table), (std::vector<std::pair<std::uint64_t, BaseParser *>>{
                                {7, &records[1]},
                                {std::uint64_t{1} << 40, &records[2]},
                                {std::uint64_t{1} << 62, &records[0]},
                                {UINT64_MAX, &records[3]}}));
}

} // namespace
} // namespace unitrev
