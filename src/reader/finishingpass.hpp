// The pass run at the end-of-unit record: folds enumeration constants into their
// enumeration types, marks scoped enumerations, and gives each type definition the name of
// the declaration that names it.
#pragma once

namespace unitrev {

class DcuParser;

class FinishingPass {
public:
  static void run(DcuParser &unit);
};

} // namespace unitrev
