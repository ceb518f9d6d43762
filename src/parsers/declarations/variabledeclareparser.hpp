// Variable records: global variables (tag 0x20) and, inside a routine record, local
// variables (sub-tag 0x20). The layout, shared by typed constants, parameters and the
// records of tag '7': the name-and-flags header, packed unsigned type index, packed signed
// offset, then a trailer run ('6' with an additional record, 'k', 'j', in any order).
#pragma once

#include <cstdint>
#include <string>

#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/trailerrun.hpp"

namespace unitrev {

class AdditionalParser;

class VariableDeclareParser : public NameFlagParser {
public:
  // Also reads the trailer run, whose additional records take symbol numbers.
  void parse(DcuParser &reader) override;
  // "Name: Type;" under a var heading; a hidden name only as a comment in debug mode.
  DcuStringArray text() const override;

  std::uint64_t typeIndex = 0;
  // For a typed constant, the position of its data in the code block.
  std::int64_t offset = 0;
  // The first additional record of the trailers, or nullptr.
  AdditionalParser *additional = nullptr;
  TrailerRun trailers;

protected:
  // The raw fields of the debug texts, with the offset as the caller shows it.
  std::string debugFields(std::uint64_t shownOffset) const;
};

} // namespace unitrev
