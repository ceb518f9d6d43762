// A package main unit written as a unit named by its flags record.
unit .P;

interface

implementation

end.
