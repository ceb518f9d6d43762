// Imports inside a uses record, after their sub-tag 'f' (type), 'g' (address), 'h'
// (redefined type) or 'n' (type by name): a name (length byte and bytes), for 'n' a pu, a u32
// stamp, and an optional extension of the byte 0x9F and a u32. The kinds read alike; the
// class tells which lists of the unit model the import joined, so they share this module.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

class UseParser;

class ImportBaseParser : public NameParser {
public:
  ImportBaseParser() = default;
  // name may view qualifiedName_, which a copy would not carry along.
  ImportBaseParser(const ImportBaseParser &) = delete;
  ImportBaseParser &operator=(const ImportBaseParser &) = delete;
  const ImportBaseParser *asImport() const final { return this; }

  // Qualifies the name with the owner's unit name, except for the plain names of System and
  // SysInit; owner must be set before.
  void parse(DcuParser &reader) override;

  // The name as the used unit declares it, before the qualification.
  std::string_view ownName;
  std::uint32_t stamp = 0;
  std::uint8_t extraTag = 0;
  std::uint32_t extraValue = 0;
  UseParser *owner = nullptr;

protected:
  // Reads what stands between the name and the stamp: nothing, except in 'n' imports.
  virtual void readBeforeStamp(DcuParser &reader) { (void)reader; }

private:
  // Holds the qualified name that name views.
  std::string qualifiedName_;
};

// Sub-tag 'f': joins the unit's types.
class ImportTypeParser : public ImportBaseParser {};
// Sub-tag 'g': a routine or variable; joins the symbols only.
class ImportAddressParser : public ImportBaseParser {};
// Sub-tag 'h': joins the unit's types.
class ImportTypeRedefineParser : public ImportBaseParser {};
// Sub-tag 'n': a type imported by name (such as "string"); joins the unit's types.
class ImportNamedTypeParser : public ImportBaseParser {
public:
  // Not known yet; 0x10 in the example units.
  std::uint64_t value = 0;

protected:
  void readBeforeStamp(DcuParser &reader) override;
};

} // namespace unitrev
