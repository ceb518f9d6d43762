// Must fail: Nothing may follow the initialization part but the finalization part.
unit DeclarationAfterFinalization;

interface

implementation

initialization
begin
end;

procedure P;
begin
end;

end.
