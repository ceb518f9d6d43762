#include "parsers/declarations/dcuflagsparser.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev {

void DcuFlagsParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  for (std::uint64_t &value : values)
    value = reader.readPackedUInt();
}

} // namespace unitrev
