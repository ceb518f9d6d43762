/*
 * Fills the seven values in stream order, after the base parse notes the position.
 */
#include "parsers/declarations/additionalparser.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev {

void AdditionalParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  for (std::uint64_t &value : values)
    value = reader.readPackedUInt();
}

} // namespace unitrev
