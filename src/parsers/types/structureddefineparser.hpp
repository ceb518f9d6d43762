// The part shared by class bodies ('F'), interfaces ('T') and records ('M'): the interface
// entries (pu n, then per entry pu interfaceType, pu value2, ps value3, pu k, k method
// resolution clauses of pu, pu, u8 and a name, pu tableOffset, pu value6) and the member
// records up to 0x63, each followed by a 0x9C record, then the trailers. Among the members
// 0xA3 + pu symbol number stands for a member of a type before, declared alike here (records
// of the same fields share them). Such a type is
// written as a declaration of several lines: its opening, its members, "end;".
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/declarations/trailerrun.hpp"
#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class MemberParser;

// One `procedure IIntf.Method = ImplName;` of an interface entry.
struct MethodResolution {
  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  std::uint8_t value3 = 0;
  std::string_view name;
};

struct InterfaceEntry {
  std::uint64_t interfaceType = 0;
  std::uint64_t value2 = 0;
  std::int64_t value3 = 0;
  std::vector<MethodResolution> resolutions;
  std::uint64_t tableOffset = 0;
  std::uint64_t value6 = 0;
};

class StructuredDefineParser : public TypeDefineParser {
public:
  const StructuredDefineParser *asStructured() const final { return this; }
  // "class", "record" or "interface".
  virtual std::string_view kindName() const = 0;
  // "Name = <opening>", the head lines and each member's declaration one level in, then
  // "end;"; in kinds that show visibility, a visibility keyword at the declaration's own level
  // before each member whose visibility differs from the one before.
  void writeDeclaration(DcuStringArray &lines, std::string_view name, int indent) const override;
  // The text after "Name = ": "class(TParent, IOne)", "record", "interface(IParent)" ...
  virtual std::string openingText() const { return definitionText(); }
  // Writes the lines between the opening and the members at indent (the GUID line of an
  // interface); none by default.
  virtual void writeHeadLines(DcuStringArray &lines, int indent) const {
    (void)lines;
    (void)indent;
  }
  // Whether the members stand under visibility keywords (classes and records do).
  virtual bool showsVisibility() const { return true; }
  // The visibility keyword in force before the first one written: none for classes (their
  // first section always has its keyword), "public" for records.
  virtual std::string_view defaultSection() const { return {}; }
  // Debug mode: the raw header values, the interface entries and one line per member.
  void writeDebugLines(DcuStringArray &lines) const override;
  // Whether two or more of the members are methods of this name, in any letter case.
  bool hasMethodsNamed(std::string_view name) const;

  std::vector<InterfaceEntry> interfaces;
  std::vector<MemberParser *> members;
  // The indexes in members of the members shared with a type before (0xA3).
  std::vector<std::size_t> sharedMembers;
  TrailerRun trailers;

protected:
  bool isShared(std::size_t index) const {
    return std::find(sharedMembers.begin(), sharedMembers.end(), index) != sharedMembers.end();
  }
  // Reads pu n and n interface entries.
  void readInterfaces(DcuParser &reader);
  // Reads the member records up to and with 0x63, then the trailers.
  void readMembers(DcuParser &reader, bool inInterface, bool inDispInterface = false);
  // Reads the symbol number of a member reference (0xA3 at offset at) and shares the member.
  void readMemberReference(DcuParser &reader, std::uint32_t at);
  // The raw header values of the kind, for the debug lines.
  virtual std::string headerFields() const = 0;
  // Whether the member at this index of members stays out of the member lines (fields that
  // the kind writes after them, or whose layout it cannot write with certainty); none by
  // default.
  virtual bool leavesOut(std::size_t /*index*/) const { return false; }
  // Writes the lines after the members, before "end;", at indent (the variant part of a
  // record), given the visibility keyword in force; none by default.
  virtual void writeClosingLines(DcuStringArray &lines, std::string_view section,
                                 int indent) const {
    (void)lines;
    (void)section;
    (void)indent;
  }

private:
  // The names that two or more method members share, once each in case-blind order, found on
  // the first question: every method of an interface asks it, and most types have none.
  mutable std::vector<std::string_view> repeatedMethodNames_;
  mutable bool methodNamesSorted_ = false;
};

} // namespace unitrev
