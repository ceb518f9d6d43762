// Must fail: Comments do not nest: the inner } ends the outer comment.
unit NestedComment;

interface

procedure P({ Self: TObject{ flag1: $33 } } A: Integer);

implementation

procedure P(A: Integer);
begin
end;

end.
