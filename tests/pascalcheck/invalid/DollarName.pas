// Must fail: A compiler-made name: no identifier holds a $.
unit DollarName;

interface

implementation

procedure Q$0$Body;
begin
end;

end.
