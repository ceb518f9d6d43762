// Typed constants declared in a class or record (const FCCurrentDir: string = '.'). The type
// holds a class variable member for each, whose second value is the symbol number of the data
// record: a typed constant record under the qualified name (TPath.FCCurrentDir) when the member
// has an initial value, another record kind when it is a plain class variable.
#pragma once

namespace unitrev {

class DcuParser;

class ClassConstantOwners {
public:
  // Links each class variable member whose data record is a typed constant to that constant,
  // both ways. Runs once the unit has been read.
  static void run(DcuParser &unit);
};

} // namespace unitrev
