#include "parsers/declarations/trailerrun.hpp"

#include "parsers/declarations/additionalparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

std::string TrailerRun::debugText() const {
  if (markers.empty())
    return {};
  std::string text = "trailers:";
  for (const char marker : markers) {
    text += ' ';
    text += marker;
  }
  return text;
}

TrailerRun readTrailers(DcuParser &reader) {
  TrailerRun run;
  while (!reader.atEnd()) {
    const std::uint8_t byte = reader.peekUInt8();
    if (byte == kAdditionalTag) {
      reader.readUInt8();
      auto *additional = reader.create<AdditionalParser>();
      reader.addSymbol(additional);
      additional->parse(reader);
      if (run.additional == nullptr)
        run.additional = additional;
    } else if (byte == kMarkerK || byte == kMarkerJ) {
      reader.readUInt8();
    } else {
      break;
    }
    run.markers += static_cast<char>(byte);
  }
  return run;
}

} // namespace unitrev
