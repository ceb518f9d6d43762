// The trailer run that may follow a record: any sequence, in any order, of '6' (0x36) with
// an additional record (seven pu), 'k' (0x6B) and 'j' (0x6A). It ends at the first other
// byte, which is left for the reader of the enclosing record or the record loop.
#pragma once

#include <cstdint>
#include <string>

#include "reader/bytereader.hpp"

namespace unitrev {

class AdditionalParser;
class DcuParser;

inline constexpr std::uint8_t kMarkerK = 0x6B;
inline constexpr std::uint8_t kMarkerJ = 0x6A;

struct TrailerRun {
  // The first additional record of the run, or nullptr; its extra size belongs to the owner.
  AdditionalParser *additional = nullptr;
  // The run's bytes, those of its additional records with them: most records have a run, so
  // its markers are read again from them when the debug text asks.
  ByteView bytes;

  bool empty() const { return bytes.empty(); }
  // The trailer bytes in record order ('6', 'k', 'j').
  std::string markers() const;
  // "trailers: 6 k j", or "" for an empty run.
  std::string debugText() const;
};

// Consumes the run. Every additional record takes a symbol number, whatever it follows. The
// end of the unit data ends the run; it is not a truncated record.
TrailerRun readTrailers(DcuParser &reader);

} // namespace unitrev
