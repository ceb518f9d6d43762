#include "parsers/types/interfacedefineparser.hpp"

#include <fmt/format.h>

namespace unitrev {
namespace {

constexpr std::uint32_t kGuidSize = 16;

} // namespace

void InterfaceDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  value1 = reader.readPackedUInt();
  value2 = reader.readPackedUInt();
  value3 = reader.readPackedUInt();
  guid = reader.readBytes(kGuidSize);
  flags = reader.readPackedUInt();
  endValue = reader.readPackedUInt();
  readInterfaces(reader);
  readMembers(reader, true, isDispInterface());
}

std::string InterfaceDefineParser::guidText() const {
  const auto word = [this](std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
      value = value << 8 | guid[at + i];
    return value;
  };
  return fmt::format("{{{:08X}-{:04X}-{:04X}-{:02X}-{:02X}}}", word(0, 4), word(4, 2), word(6, 2),
                     fmt::join(guid.subspan(8, 2), ""), fmt::join(guid.subspan(10, 6), ""));
}

std::string InterfaceDefineParser::definitionText() const {
  if ((flags & kGuidFlag) == 0)
    return std::string(kindName());
  return fmt::format("{} ['{}']", kindName(), guidText());
}

std::string InterfaceDefineParser::headerFields() const {
  return fmt::format("values: {} {} {}, GUID: {}, flags: ${:X}, end value: {}, interfaces: {}",
                     value1, value2, value3, guidText(), flags, endValue, interfaces.size());
}

} // namespace unitrev
