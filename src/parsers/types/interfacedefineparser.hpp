// Interface type record (tag 'T', 0x54): the common type header, pu value1, pu value2,
// pu value3, the 16-byte GUID (Windows byte order), pu flags (bit 0x01: has a GUID, bit 0x02:
// a dispatch interface), pu endValue (4041), the
// interface entries, the members up to 0x63 (methods whose flags name the procedural type
// of their parameters) and the trailers.
#pragma once

#include <cstdint>

#include "parsers/types/structureddefineparser.hpp"

namespace unitrev {

class InterfaceDefineParser : public StructuredDefineParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override {
    return isDispInterface() ? "dispinterface" : "interface";
  }
  // interface ['{GUID}'] or dispinterface ['{GUID}'], without the GUID when the flags say
  // that there is none (its 16 bytes are still in the record).
  std::string definitionText() const override;
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case.
  std::string guidText() const;

  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  std::uint64_t value3 = 0;
  ByteView guid;
  bool isDispInterface() const { return (flags & kDispInterfaceFlag) != 0; }

  static constexpr std::uint64_t kGuidFlag = 0x01;
  static constexpr std::uint64_t kDispInterfaceFlag = 0x02;

  std::uint64_t flags = 0;
  std::uint64_t endValue = 0;

protected:
  std::string headerFields() const override;
};

} // namespace unitrev
