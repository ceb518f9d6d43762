// Source-file numbering over the real units: the line-range table names files by the number
// that source, resource, object and inline-source records share, so every line range of a
// unit must name a source file (.pas or an include file), never a .dfm, .res or .obj.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "parsers/debug/linerangesparser.hpp"
#include "parsers/debug/sourcefileparser.hpp"
#include "support/parsedunit.hpp"
#include "support/unitsweep.hpp"

namespace unitrev {
namespace {

bool isCodeFile(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  return extension == ".pas" || extension == ".inc";
}

TEST(SourceFileCorpusTest, LineRangesNameSourceFiles) {
  const auto units = test::unitFilesBelow(UNITREV_CORPUS_DIR);
  if (units.empty())
    GTEST_SKIP() << "no corpus at " << UNITREV_CORPUS_DIR;
  std::size_t checkedUnits = 0, ranges = 0;
  for (const auto &path : units) {
    const auto bytes = test::readFileBytes(path);
    std::unique_ptr<test::ParsedUnit> unit;
    try {
      unit = std::make_unique<test::ParsedUnit>(bytes);
    } catch (const DcuException &) {
      continue; // refused units are the sweep's concern
    }
    if ((*unit)->lineRanges == nullptr)
      continue;
    ++checkedUnits;
    for (const LineRangeItem &item : (*unit)->lineRanges->items) {
      ++ranges;
      const std::string name = (*unit)->sourceFileName(static_cast<std::uint32_t>(item.fileIndex));
      EXPECT_TRUE(isCodeFile(name)) << path << ": line " << item.startLine << " in " << name;
    }
  }
  EXPECT_GT(checkedUnits, 0u);
  RecordProperty("units", static_cast<int>(checkedUnits));
  RecordProperty("ranges", static_cast<int>(ranges));
}

} // namespace
} // namespace unitrev
