// Exported entry of a package's main unit (tag 'i', 0x69): name, pu symbol number of the
// exported routine, pu (0 so far). It declares nothing.
#pragma once

#include <cstdint>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

class PackageExportParser : public NameParser {
public:
  void parse(DcuParser &reader) override;
  // In debug mode, for the annotation table: the name, the routine it names and the raw values.
  DcuStringArray text() const override;

  std::uint64_t symbolIndex = 0;
  std::uint64_t value = 0;
};

} // namespace unitrev
