// Source-file records (tag 0x70): name, DOS date-time of the file, and a number that is 0
// for the unit's own main source file, which gives the unit its name when the flags record
// gives none or only the first segment of a dotted name. The resource, object
// and inline-source records share this layout and the one sequence of numbers, which the
// line-range table uses to name files.
#pragma once

#include <cstdint>
#include <string_view>

#include "parsers/declarations/baseparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

// The record keeps none of its values but reads them again from the unit's bytes: a unit may
// be little else than these records of seven bytes, and the values took 64 bytes each.
class SourceFileParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  // In debug mode one line comment: number, name and modification time.
  DcuStringArray text() const override;
  // The compiler directive that the record stands for in the implementation section ({$R},
  // {$L}); empty for source files.
  virtual DcuStringArray directiveText() const { return DcuStringArray(); }

  std::string_view name() const;
  DosDateTime modifiedAt() const;
  std::uint64_t number() const;

private:
  // A reader at the record's time stamp, past its name.
  ByteReader afterName() const;
};

// The unit name a main source file gives: the name without its directory (real units may
// store a full path) and without its last extension.
std::string unitNameOf(std::string_view fileName);

} // namespace unitrev
