// The pass run at the end-of-unit record, in two steps around the placement of the code
// block: folds enumeration constants into their enumeration types, marks scoped
// enumerations and gives each type definition the name of the declaration that names it;
// then, with the code in place, hands the typed constants declared in routines to them.
#pragma once

namespace unitrev {

class DcuParser;

class FinishingPass {
public:
  // Before the code block is placed: the sizes found there ask for type texts, which write
  // every type that has no name yet in full (records of records of records).
  static void nameTypes(DcuParser &unit);
  static void placeRoutineConstants(DcuParser &unit);
};

} // namespace unitrev
