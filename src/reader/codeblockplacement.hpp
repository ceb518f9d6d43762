// Placement of the code block's pieces (the bytes after tag 0x6C): routine code, VMTs, type
// data, typed constants and resourcestrings. A start fixup (flag 0) of the fixups record 0x6D,
// which follows the block, names the owner whose piece begins at its offset.
#pragma once

namespace unitrev {

class DcuParser;

class CodeBlockPlacement {
public:
  // Hands every block owner its piece. An owner that a start fixup names takes the piece at
  // that fixup, which runs up to the next start fixup of an owner; the other owners follow
  // the piece before them in record order, each as long as its record tells (a unit without
  // fixups is walked that way alone). Runs once both the block and the fixups are read.
  static void run(DcuParser &unit);
};

} // namespace unitrev
