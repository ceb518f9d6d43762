// Interface type record (tag 'T', 0x54): the common type header, pu value1 (0), pu parentType
// (the type index of the parent interface; for a dispatch interface IDispatch), pu methodCount
// (the slots of its method table, the parent's included: 3 for IInterface's own), the 16-byte
// GUID (Windows byte order), pu flags (below), pu endValue (4041), the interface entries, the
// members up to 0x63 (methods whose flags name the procedural type of their parameters) and
// the trailers.
#pragma once

#include <cstdint>

#include "parsers/types/structureddefineparser.hpp"

namespace unitrev {

class InterfaceDefineParser : public StructuredDefineParser {
public:
  void parse(DcuParser &reader) override;
  bool holdsAddress() const override { return true; }
  std::string_view kindName() const override {
    return isDispInterface() ? "dispinterface" : "interface";
  }
  // "interface(IParent)", or "interface" when the parent is IInterface, which every interface
  // without a named parent has; "dispinterface" (whose parent, IDispatch, is implied).
  std::string openingText() const override;
  // A method reference type as "Name = reference to function(A: T): R;", from its one method
  // Invoke; every other interface as the opening, the GUID line, the members and "end;".
  void writeDeclaration(DcuStringArray &lines, std::string_view name, int indent) const override;
  // The GUID line ['{GUID}'] when the flags say that there is one.
  void writeHeadLines(DcuStringArray &lines, int indent) const override;
  // Interface members have no visibility sections.
  bool showsVisibility() const override { return false; }
  // The opening and the GUID on one line: interface(IParent) ['{GUID}'].
  std::string definitionText() const override;
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case.
  std::string guidText() const;
  bool hasGuid() const { return (flags & kGuidFlag) != 0; }
  bool isDispInterface() const { return (flags & kDispInterfaceFlag) != 0; }
  bool isMethodReference() const { return (flags & kMethodReferenceFlag) != 0; }

  // Flag bits as the corpus shows them: 0x01 the GUID bytes hold the interface's GUID (else
  // they are 0), 0x02 a dispinterface, 0x08 descends from IInvokable (method information
  // on; inherited, not written), 0x40 a method reference type (`reference to`, one method
  // Invoke).
  static constexpr std::uint64_t kGuidFlag = 0x01;
  static constexpr std::uint64_t kDispInterfaceFlag = 0x02;
  static constexpr std::uint64_t kMethodReferenceFlag = 0x40;

  std::uint64_t value1 = 0;
  std::uint64_t parentType = 0;
  std::uint64_t methodCount = 0;
  ByteView guid;
  std::uint64_t flags = 0;
  std::uint64_t endValue = 0;

protected:
  std::string headerFields() const override;
};

} // namespace unitrev
