// Routines declared inside other routines. The unit keeps them as routine records of their
// own, before their owner's; what ties one to its owner is the code: a nested routine takes
// its owner's stack frame, so the owner calls it as push ebp (55) followed by call rel32
// (E8) whose fixup names it. A sibling or the routine itself passes the frame it was given
// instead ([ebp+8]), so only the owner's calls have this form.
#pragma once

namespace unitrev {

class DcuParser;

class NestedRoutines {
public:
  // Links each routine of the unit that exactly one other, later routine calls this way to
  // that owner (and the owner to it, in record order); routines that several call so, or
  // none, stay at unit level. Runs once the code block is placed.
  static void run(DcuParser &unit);
};

} // namespace unitrev
