// Must fail: The compiler's spelling of _GetTls: no identifier starts with an @.
unit AtName;

interface

procedure @GetTls;

implementation

procedure @GetTls;
begin
end;

end.
