// DLL records: tag 'h' (0x68) for routines declared `external 'dll'`, tag 'o' (0x6F) for
// `external 'dll' delayed`. Layout after the tag byte: the DLL's name (length byte and
// bytes), six pu (0 in every unit seen), then import sub-records ('g' 0x67 or 0xB0) up to the
// byte 0x63, consumed. The record takes a symbol number, then each import in order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

class DllImportParser;

class DllDeclareParser : public NameParser {
public:
  // Creates the imports and appends them to imports and the unit's symbols before parsing
  // each; any byte but an import sub-tag or 0x63 fails.
  void parse(DcuParser &reader) override;
  // True for the 'o' record.
  virtual bool delayed() const { return false; }
  // The raw fields for the debug texts of the routines imported through it.
  std::string debugFields() const;

  std::array<std::uint64_t, 6> values{};
  std::vector<DllImportParser *> imports;
};

class DelayedDllDeclareParser : public DllDeclareParser {
public:
  bool delayed() const override { return true; }
};

} // namespace unitrev
