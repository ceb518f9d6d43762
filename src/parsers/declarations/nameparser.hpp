// Records that begin with a name: one length byte, then that many bytes, kept as a view
// into the unit file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "parsers/declarations/baseparser.hpp"

namespace unitrev {

class ConstDeclareParser;

class NameParser : public BaseParser {
public:
  void parse(DcuParser &reader) override;
  // False for empty names and for the names the compiler makes (starting with '.' or ':', or
  // holding a '$').
  virtual bool hasVisibleName() const;
  const NameParser *asName() const final { return this; }
  // The records that a routine's declaration part writes apart from its other locals: one
  // virtual call where a run-time cast would walk the class hierarchy.
  virtual bool isLabel() const { return false; }
  virtual const ConstDeclareParser *asConstant() const { return nullptr; }
  // The hash that other units' imports of this name repeat, for a record they can import
  // (one that carries the interface bit); none for the others.
  virtual std::optional<std::uint32_t> exportedHash() const { return std::nullopt; }

  std::string_view name;
};

// True for names that the compiler made for itself: empty, or starting with '.' or ':'.
bool isHiddenName(std::string_view name);
// True for the other names the compiler makes, which hold a '$' that no identifier can:
// the frames of anonymous methods (TForm2.QueueLogMsg$7184$0$Intf, $0$Body, $frame), a
// class's $ClassInitFlag.
bool isCompilerMadeName(std::string_view name);

} // namespace unitrev
