// Must fail: A const heading over nothing but a comment.
unit EmptyConst;

interface

const
  (* X: TFoo = ({ 3 bytes }); *)

implementation

end.
