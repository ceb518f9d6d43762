#include "parsers/declarations/valuedecoder.hpp"

#include <fmt/format.h>

namespace unitrev {

std::string ValueDecoder::decode(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const {
  return decodeByName(unit_.typeDefinition(typeIndex), bytes, offset);
}

std::string ValueDecoder::decodeByName(std::string_view typeName, ByteView, std::uint64_t) const {
  throw DcuException(fmt::format("Unknown type: {}, its value need to be deduced.", typeName));
}

} // namespace unitrev
