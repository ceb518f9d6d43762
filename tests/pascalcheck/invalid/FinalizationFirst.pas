// Must fail: The finalization part before the initialization part.
unit FinalizationFirst;

interface

implementation

finalization
begin
end;

initialization
begin
end;

end.
