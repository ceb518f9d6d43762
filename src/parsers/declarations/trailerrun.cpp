/*
 * Consumes the optional bytes after a record and keeps them as one view instead of a decoded list.
 * Reading creates and numbers the additional records; the debug text later walks the same bytes
 * again to recover the markers.
 */
#include "parsers/declarations/trailerrun.hpp"

#include "parsers/declarations/additionalparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

std::string TrailerRun::markers() const {
  std::string markers;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::uint8_t byte = bytes[at++];
    markers += static_cast<char>(byte);
    if (byte != kAdditionalTag)
      continue;
    // The packed values are stepped over, not scanned, because a byte inside them may equal a
    // marker.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < std::tuple_size_v<decltype(AdditionalParser::values)>; ++i)
      if (!ByteReader::packedUIntAt(bytes, at, value))
        return markers; // read whole by readTrailers, so no unit's run ends here
  }
  return markers;
}

std::string TrailerRun::debugText() const {
  if (empty())
    return {};
  std::string text = "trailers:";
  for (const char marker : markers()) {
    text += ' ';
    text += marker;
  }
  return text;
}

TrailerRun readTrailers(DcuParser &reader) {
  TrailerRun run;
  const std::uint32_t start = reader.position();
  while (!reader.atEnd()) {
    const std::uint8_t byte = reader.peekUInt8();
    if (byte == kAdditionalTag) {
      reader.readUInt8();
      auto *additional = reader.create<AdditionalParser>();
      // Numbered before its body is parsed and even when it is not the first, since skipping one
      // would shift the symbol numbers after it.
      reader.addSymbol(additional);
      additional->parse(reader);
      if (run.additional == nullptr)
        run.additional = additional;
    } else if (byte == kMarkerK || byte == kMarkerJ) {
      reader.readUInt8();
    } else {
      break;
    }
  }
  // Measured from start, so the view covers the markers and the additional records' values, but
  // not the byte that stopped the loop.
  run.bytes = reader.bytes().subspan(start, reader.position() - start);
  return run;
}

} // namespace unitrev
