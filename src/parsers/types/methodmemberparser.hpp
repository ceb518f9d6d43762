// Method member (sub-tag '.', 0x2E): the member header, ps slot (the VMT slot, -12 for a
// static method, the message number of a message method), pu routine (the symbol number of
// the routine record that implements it; 0 in interfaces), pu methodFlags (in interfaces the
// type index of the procedural type that gives the parameters), then 0 to 3 raw extra bytes:
// none in interfaces or when routine is 0, none when methodFlags & 0x40 is clear, one when
// methodFlags & 0xC0 is 0x40, and for 0xC0 the bytes before the next member's 0x9C record.
//
// What the units show about the directives (flag1 is the member header's):
// - flag1 & 0xE0: 0x00 static, 0x40 virtual (its VMT slot names the routine), 0x60 override
//   (the same, and every destructor Destroy), 0x80 dynamic, 0xA0 override of a dynamic
//   method, 0xC0 message (slot = the message number as a 16-bit value);
// - abstract: the VMT slot, and the routine's whole code, a jump to System.@AbstractError;
// - overload: bit 0x20 of the one extra byte (its low bits are 1 method, 3 constructor,
//   5 destructor, 2 class constructor, 4 class destructor; bit 0x40 is not known), set on
//   every class method whose name repeats in its class; interface methods have no such byte,
//   so theirs is the repeated name alone;
// - class constructor and class destructor: the kinds 2 and 4 of that byte, on a class
//   method named with an "@" after its name (Create@), which has no Self and no `static`;
// - inline: the routine record's `inline` bit, as for plain routines;
// - static: a class method whose routine has no Self parameter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/types/memberparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class FunctionDefineParser;

class MethodMemberParser : public MemberParser {
public:
  const MethodMemberParser *asMethodMember() const final { return this; }
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "method"; }
  void appendDebugFields(std::string &out) const override;
  // The heading ("procedure Go(A: Integer); virtual;"), from the routine record that routine
  // names or, in interfaces, from the procedural type that methodFlags names; empty when
  // that record is not there.
  void writeDeclaration(MemberLines &lines) const override;
  // The keyword of the heading: "procedure", "class function", "constructor",
  // "class constructor" ...
  std::string keyword(bool isFunction) const;
  // The routine record that implements the method, or nullptr (interfaces).
  const FunctionDefineParser *implementation() const;
  // A virtual method or an override of one, whose slot is its VMT slot; a dynamic one or an
  // override of one, whose slot is its dynamic index.
  bool hasVmtSlot() const;
  bool isDynamic() const;
  // A dynamic method, an override of one, or a message method: those the dynamic method
  // table finds by the index in their slot.
  bool isDynamicTableEntry() const;

  std::int64_t slot = 0;
  std::uint64_t routine = 0;
  std::uint64_t methodFlags = 0;
  ByteView extraBytes;

protected:
  // The keyword of the kind without the `class` prefix.
  virtual std::string_view routineKeyword(bool isFunction) const {
    return isFunction ? "function" : "procedure";
  }

private:
  // 2 for a class constructor, 4 for a class destructor, 0 for every other method.
  std::uint8_t classRoutineKind() const;
  // Appends " virtual; abstract;" and so on after the heading, as the flags say.
  void appendDirectives(std::string &text, const FunctionDefineParser &body) const;
  std::string interfaceHeading() const;
};

} // namespace unitrev
