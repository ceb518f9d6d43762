// The long string types of System and the AnsiString types with a code page: the common type
// header, then pu value1 (1), pu value2, pu value3 and pu codePage (0: the system's ANSI code
// page). Tags 'R' (0x52) AnsiString, '[' (0x5B) UnicodeString, 'U' (0x55) WideString, each
// read by its own class.
#pragma once

#include <cstdint>
#include <string_view>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class StringDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // The language's name of the type: "AnsiString", "UnicodeString", "WideString".
  virtual std::string_view baseName() const = 0;
  std::string definitionText() const override { return std::string(baseName()); }
  void writeDebugLines(DcuStringArray &lines) const override;

  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  std::uint64_t value3 = 0;
  std::uint64_t codePage = 0;
};

} // namespace unitrev
