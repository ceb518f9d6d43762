// The inline-assembler listing of one routine's machine code: a line per instruction labelled
// with its offset, symbol names from the unit's fixups in place of operands, labels for branch
// targets, line comments around the compiler's exception frames, the table after a jump to
// System.@HandleOnException as dd lines, and the bytes after the last return as db lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/code/x86decoder.hpp"
#include "reader/dcuparser.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev {

struct FixupItem;
class FixupsParser;

class CodeListing {
public:
  // codeOffset is the offset of code's first byte in the unit's code block, where the fixups
  // are keyed; routineName tells references of the routine to itself.
  CodeListing(const DcuParser &unit, std::string_view routineName, std::uint64_t codeOffset,
              ByteView code);

  // Appends the listing to lines. Never reads outside code; when an instruction cannot be
  // decoded, writes a console line and ends the listing there. Once per object.
  void write(DcuStringArray &lines);

private:
  struct Marker {
    std::uint32_t offset;
    std::string_view text;
  };

  std::uint64_t remaining() const { return code_.size() - pos_; }
  // True when count bytes starting at pos + at lie inside the code.
  bool fits(std::uint64_t at, std::uint64_t count) const {
    return at <= remaining() && count <= remaining() - at;
  }
  bool bytesAre(std::uint64_t at, ByteView expected) const;
  std::uint32_t wordAt(std::uint64_t offset) const;
  void addTarget(std::uint32_t offset);
  void addMarker(std::uint32_t offset, std::string_view text);

  void writeMarkers();
  void matchFrameSetup();
  void matchFrameRemoval();
  void matchFinallyExit();
  const FixupItem *findFixup() const;
  void buildText();
  void appendOperands(const FixupItem *fixup);
  // A line is its label, a colon and a tab, then what the caller appends to line_.
  void startLine(std::uint32_t offset);
  void finishLine();
  void addInstructionLine(std::uint32_t start);
  bool isOnExceptionJump() const;
  bool writeOnExceptionTable();
  void writeDataLines();

  const DcuParser &unit_;
  const Settings &settings_;
  const FixupsParser *fixups_;
  std::string_view routineName_;
  std::uint64_t codeOffset_;
  ByteView code_;
  DcuStringArray *lines_ = nullptr;

  std::uint32_t pos_ = 0;
  // The listing goes on past a return while a handler, block end or branch target recorded
  // so far lies behind it; only the furthest one matters for that. -1: none recorded.
  std::int64_t furthestTarget_ = -1;
  // Marker texts waiting for an instruction to start at their offset, in the order written.
  std::vector<Marker> markers_;
  DecodedInstruction instruction_;
  // Reused for every instruction, so that a line costs no allocation of its own here.
  std::string text_;
  std::string line_;
  // "dd " and "db ", filled like a mnemonic.
  std::string dd_;
  std::string db_;
};

} // namespace unitrev
