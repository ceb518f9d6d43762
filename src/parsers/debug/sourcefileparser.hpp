// Source-file records (tag 0x70): name, DOS date-time of the file, and a number that is 0
// for the unit's own main source file, which gives the unit its name when the flags record
// gives none or only the first segment of a dotted name. The resource, object
// and inline-source records share this layout and the one sequence of numbers, which the
// line-range table uses to name files.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class SourceFileParser : public NameParser {
public:
  void parse(DcuParser &reader) override;
  // In debug mode one line comment: number, name and modification time.
  DcuStringArray text() const override;
  // The compiler directive that the record stands for in the implementation section ({$R},
  // {$L}); empty for source files.
  virtual DcuStringArray directiveText() const { return DcuStringArray(); }

  DosDateTime modifiedAt;
  std::uint64_t number = 0;
};

// The unit name a main source file gives: the name without its directory (real units may
// store a full path) and without its last extension.
std::string unitNameOf(std::string_view fileName);

} // namespace unitrev
