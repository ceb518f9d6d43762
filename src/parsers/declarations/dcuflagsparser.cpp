#include "parsers/declarations/dcuflagsparser.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev {

void DcuFlagsParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  // The unit's name as its source spells it, which the file name need not (LnsQueue in
  // LNSQueue.pas).
  if (!name.empty())
    reader.unitName = std::string(name);
  for (std::uint64_t &value : values)
    value = reader.readPackedUInt();
}

} // namespace unitrev
