// Record type record (tag 'M', 0x4D): the common type header, pu value1 (0), u8 value2
// (0, 2 or 3), u8 value3 (0x83, 0xA0 or 0), pu value4 (0 or 16), pu endValue (4041),
// pu value6 (0), pu value7 (0), the members up to 0x63 and the trailers.
#pragma once

#include <cstdint>

#include "parsers/types/structureddefineparser.hpp"

namespace unitrev {

class RecordDefineParser : public StructuredDefineParser {
public:
  void parse(DcuParser &reader) override;
  std::string_view kindName() const override { return "record"; }
  std::string definitionText() const override { return "record"; }

  std::uint64_t value1 = 0;
  std::uint8_t value2 = 0;
  std::uint8_t value3 = 0;
  std::uint64_t value4 = 0;
  std::uint64_t endValue = 0;
  std::uint64_t value6 = 0;
  std::uint64_t value7 = 0;

protected:
  std::string headerFields() const override;
};

} // namespace unitrev
