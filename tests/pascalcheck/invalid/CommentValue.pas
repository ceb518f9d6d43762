// Must fail: A typed constant whose value is only a comment has no value.
unit CommentValue;

interface

const
  X: Int64 = ({ 8 bytes laid out in Classes: $01 $02 $03 $04 $05 $06 $07 $08 });

implementation

end.
