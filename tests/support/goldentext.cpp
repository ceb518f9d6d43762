/*
 * Compares a text with its golden file as whole strings, and splits both into lines only on a
 * mismatch, to build the failure message. In update mode it overwrites the file and returns before
 * any comparison.
 */
#include "support/goldentext.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <vector>

#include "support/conversion.hpp"

namespace unitrev::test {
namespace {

// Enough differing lines to see the pattern without burying it.
constexpr std::size_t kShownDifferences = 20;

// Only the exact value "1" counts; "true" or an empty value still compares.
bool updating() {
  const char *value = std::getenv("UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

} // namespace

void expectGoldenText(const std::string &text, const std::filesystem::path &file) {
  if (updating()) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  // A failed ASSERT returns from this function only, so the calling test runs on.
  ASSERT_TRUE(in) << "no golden file " << file << " (write it with UPDATE_GOLDEN=1)";
  const std::string expected((std::istreambuf_iterator<char>(in)), {});
  if (expected == text)
    return;
  const std::vector<std::string> want = splitLines(expected);
  const std::vector<std::string> got = splitLines(text);
  std::ostringstream diff;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()) && shown < kShownDifferences; ++i) {
    const std::string *before = i < want.size() ? &want[i] : nullptr;
    const std::string *after = i < got.size() ? &got[i] : nullptr;
    if (before != nullptr && after != nullptr && *before == *after)
      continue;
    ++shown;
    diff << "line " << i + 1 << ":\n";
    if (before != nullptr)
      diff << "  - " << *before << '\n';
    if (after != nullptr)
      diff << "  + " << *after << '\n';
  }
  ADD_FAILURE() << file << " differs (" << want.size() << " lines expected, " << got.size()
                << " written; UPDATE_GOLDEN=1 rewrites it):\n"
                << diff.str();
}

} // namespace unitrev::test
