// Members of class, record and interface types: the member header (name, pu flag1, pu flag2,
// pu flag3, never a hash, whatever flag1 holds), then the fields of each kind. flag2 holds
// the visibility (below), bit 0x10 of flag2 a `class` member. In plain mode a member writes
// nothing of its own (its type writes its declaration); in debug mode one comment line with
// its kind, name and raw fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/declarations/nameparser.hpp"

namespace unitrev {

class AdditionalInfoParser;
class FieldMemberParser;
class MemberLines;

class MemberParser : public NameParser {
public:
  void parse(DcuParser &reader) override;
  // "field", "method", "property" and so on.
  virtual std::string_view kindName() const = 0;
  // Appends the raw fields after the header, as "name: value" pairs joined by ", ".
  virtual void appendDebugFields(std::string &out) const = 0;
  // Appends "kind Name; flag1: $X, flag2: $X, flag3: $X, <fields>": a type's debug lines
  // reuse one string for all its members.
  void appendDebugLine(std::string &out) const;
  // Debug mode only: the debug line as a comment.
  DcuStringArray text() const override;
  // Writes the member as it is declared inside its type (usually one line, such as
  // "Name: TType;"); nothing while its kind or its flags cannot be written with certainty.
  virtual void writeDeclaration(MemberLines &lines) const { (void)lines; }
  // The same lines in a builder of their own, at indentation 0.
  DcuStringArray declaration() const;
  // The member as a field, nullptr for every other kind: the type texts ask it of every
  // member, where a run-time cast would walk the class hierarchy.
  virtual const FieldMemberParser *asField() const { return nullptr; }
  // flag2 without the class-member bit.
  std::uint64_t visibility() const { return flag2 & ~kClassMemberFlag; }
  // "private", "strict private", "protected", "public" or "published"; empty for a value
  // whose meaning is not known.
  std::string_view visibilityKeyword() const;
  // A `class var`, `class property` or class method.
  bool isClassMember() const { return (flag2 & kClassMemberFlag) != 0; }

  static constexpr std::uint64_t kClassMemberFlag = 0x10;

  std::uint64_t flag1 = 0;
  std::uint64_t flag2 = 0;
  std::uint64_t flag3 = 0;
  // Set by the list reader before parse: the member belongs to an interface type, and to a
  // dispatch interface, whose properties have a shorter layout.
  bool inInterface = false;
  bool inDispInterface = false;
  // The 0x9C record after the member, set by the list reader.
  AdditionalInfoParser *info = nullptr;
};

} // namespace unitrev
