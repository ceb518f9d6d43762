// Checks the routine listings of a unit against an independent disassembler: GNU objdump
// disassembles the same code bytes, and every instruction line of the listing is compared
// with objdump's line at the same offset (mnemonic, registers, immediates, memory operands
// with their size and segment, branch targets). Names from fixups stand for the bytes they
// cover, so a name with its addend compares as the addend.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "reader/dcuparser.hpp"

namespace unitrev::test {

struct ObjdumpTally {
  std::uint64_t instructions = 0;
  std::uint64_t agreeing = 0;
  // Per kind of difference: how many, and the first examples.
  struct Difference {
    std::uint64_t count = 0;
    std::vector<std::string> examples;
  };
  std::map<std::string, Difference> differences;

  void add(const ObjdumpTally &other);
  double share() const { return instructions == 0 ? 1.0 : double(agreeing) / instructions; }
  // One line per kind of difference, the most frequent first, with examples.
  std::string report() const;
};

class ObjdumpChecker {
public:
  // True when the objdump program can be run.
  static bool available();

  // Lists every routine of the parsed unit (it must have been parsed with the debug and indent
  // options off) and compares its instruction lines with objdump's; unitName labels examples.
  static ObjdumpTally check(const DcuParser &unit, const std::string &unitName);
};

} // namespace unitrev::test
