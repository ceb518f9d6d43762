// The whole text of a converted unit: header comment, debug notes on the file, the unit
// line, the interface and implementation sections, "end." and, in debug mode, the tables.
#pragma once

#include <iosfwd>
#include <string>

namespace unitrev {

class DcuParser;
class DcuStringArray;

class UnitText {
public:
  explicit UnitText(const DcuParser &unit) : unit_(unit) {}
  std::string build() const;
  // The same text written to out as it is made, so that it never has to be held whole.
  void write(std::ostream &out) const;

private:
  const DcuParser &unit_;
};

// The four lines that identify the program, and the blank line after them.
DcuStringArray banner();

} // namespace unitrev
