// Typed constants declared inside routines. The compiler writes them as top-level typed
// constant records without the unit-level bit 0x10 of flag1; which routine declared one is
// told only by the code: the fixups (other than the start fixup of the constant's own data)
// that name the constant's symbol.
#pragma once

namespace unitrev {

class DcuParser;

class RoutineConstantOwners {
public:
  // Links each such constant to the routine whose code holds every fixup naming it, when
  // that is exactly one routine; a constant that no code names, that several routines name,
  // or that data outside any routine names stays at unit level. Runs once the code block is
  // placed.
  static void run(DcuParser &unit);
};

} // namespace unitrev
