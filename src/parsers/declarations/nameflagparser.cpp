/*
 * Reads the shared declaration header and derives from its first flag word both the section and
 * whether a hash follows.
 */
#include "parsers/declarations/nameflagparser.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev {

void NameFlagParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  flag1 = reader.readPackedUInt();
  flag2 = reader.readPackedUInt();
  flag3 = reader.readPackedUInt();
  // Asked only after flag1 is read, since the default answer depends on it.
  if (hasHash())
    hash = reader.readUInt32();
}

std::uint32_t NameFlagParser::sectionMask() const {
  if (!hasVisibleName())
    return kNoSection;
  return (flag1 & kInterfaceFlag) != 0 ? kInterface : kImplementation;
}

} // namespace unitrev
