// Must fail: A reserved word as a name without its &.
unit ReservedName;

interface

var
  Type: Integer;

implementation

end.
