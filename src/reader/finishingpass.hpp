// The pass run at the end-of-unit record, in two steps around the placement of the code
// block: folds enumeration constants into their enumeration types, marks scoped
// enumerations and gives each type definition the name of the declaration that names it;
// then, with the code in place, hands class constants, routine constants and nested routines
// to their owners.
#pragma once

namespace unitrev {

class DcuParser;

class FinishingPass {
public:
  // Before the code block is placed: the sizes found there ask for type texts, which write
  // every type that has no name yet in full (records of records of records).
  static void nameTypes(DcuParser &unit);
  // With the code in place: class constants, typed constants declared in routines and
  // nested routines go to their owners.
  static void placeInOwners(DcuParser &unit);
};

} // namespace unitrev
