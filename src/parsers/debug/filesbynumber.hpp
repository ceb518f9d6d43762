// The unit's source files (source, resource, object and inline-source records) by their
// number, for a pass that looks many of them up: the line-range table names a file by number
// for each item, and a walk of all files for each item took hours for a unit of many of both.
// The last record of a number names it, as in the unit's own lookup (DcuParser::sourceFileName).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace unitrev {

class SourceFileParser;

class FilesByNumber {
public:
  // The list must stay as it is while this lookup is used.
  explicit FilesByNumber(const std::vector<SourceFileParser *> &files);

  // The name of the file of that number, "Unknown" when no record has it.
  std::string_view name(std::uint64_t fileNumber) const;

private:
  std::uint64_t number(std::uint32_t place) const;

  const std::vector<SourceFileParser *> &files_;
  // Places in files_, by number and then by place: four bytes for a record of seven at least.
  std::vector<std::uint32_t> order_;
};

} // namespace unitrev
