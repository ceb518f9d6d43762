// Routines imported from a DLL, the sub-records of a DLL record: sub-tag 'g' (0x67): a name,
// u32 (0 in every unit seen), an optional 0x9F and u32; sub-tag 0xB0 (in delayed DLL
// records): a name, u32 (0), pu N. N is the symbol number of the routine that the compiler
// makes for the import and that comes later, numbered by a 0x9E: "$thunk_Name" for a routine,
// the DLL's loader for the import named like its DLL. Both read alike up to their tails, so
// they share this module.
#pragma once

#include <cstdint>
#include <string>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

class DllDeclareParser;

class DllImportParser : public NameParser {
public:
  const DllImportParser *asDllImport() const final { return this; }
  void parse(DcuParser &reader) override;
  // The raw fields for the debug texts.
  virtual std::string debugFields() const;

  std::uint32_t stamp = 0;
  std::uint8_t extraTag = 0;
  std::uint64_t extraValue = 0;
  // Set by the DLL record before parse.
  DllDeclareParser *owner = nullptr;
};

class DelayedImportParser : public DllImportParser {
public:
  // Also reserves the number of the compiler's routine.
  void parse(DcuParser &reader) override;
  std::string debugFields() const override;

  std::uint64_t routineSymbol = 0;
};

} // namespace unitrev
