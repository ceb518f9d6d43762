// Types and typed constants declared inside routines, placed by their source lines. The
// compiler writes them as declarations at unit level, with the flags of any implementation
// declaration: U_Main of an AreaEditor unit holds `2A 0B "TItemColors" 00 00 00 39 04 6B` at
// 0xBFE5 among the unit's own types. What ties one to its routine is the symbol-information
// table: it is declared on a line after the routine's implementation heading and before the
// last of the routine's own declarations (TItemColors on line 4850, the routine
// T_Main.DrGr_CarsListDrawCell implemented on 4849, its typed constants UnkColors .. BadColors
// on 4852 .. 4854). A unit-level declaration after the routine stands below all of them.
// Typed constants that the code names are placed by their fixups first; this places the
// types, and the typed constants no code names (UnkColors).
#pragma once

namespace unitrev {

class DcuParser;

class RoutineLineOwners {
public:
  // Places each implementation type and each typed constant without the unit-level flag whose
  // line lies so inside a routine in the innermost such routine. Needs the symbol-information
  // table; runs once the fixups have placed the routines' typed constants.
  static void run(DcuParser &unit);
};

} // namespace unitrev
