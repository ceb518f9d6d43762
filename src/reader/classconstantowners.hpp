// The data records of class members. A class or record holds a class variable member for each
// typed constant declared in it (const FCCurrentDir: string = '.'), each class variable and
// each class threadvar; the member's second value is the symbol number of its data record,
// which stands at unit level under the qualified name: a typed constant (TPath.FCCurrentDir)
// when the member has an initial value, a threadvar record '2' for a class threadvar
// (Classes 0x3C15 `32 16 "TThread.FCurrentThread" ...`, named by the member 0x32 at 0x1DDB8
// `32 0E "FCurrentThread" 04 20 00 2D 02 0D 0C`: value2 771), a record '7' for a plain class
// variable.
#pragma once

namespace unitrev {

class DcuParser;

class ClassConstantOwners {
public:
  // Links each class variable member whose data record is a typed constant to that constant,
  // both ways, and each class threadvar member to its threadvar record. Runs once the unit
  // has been read.
  static void run(DcuParser &unit);
};

} // namespace unitrev
