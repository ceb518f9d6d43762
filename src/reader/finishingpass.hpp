// The pass run at the end-of-unit record: folds enumeration constants into their
// enumeration types, marks scoped enumerations, gives each type definition the name of
// the declaration that names it, and hands the typed constants declared in routines to them.
#pragma once

namespace unitrev {

class DcuParser;

class FinishingPass {
public:
  static void run(DcuParser &unit);
};

} // namespace unitrev
