// Delphi constructs that one of the tools rejects unless the check rewrites them first; every
// one of them must pass.
unit DelphiForms;

interface

type
  TPercent = 0 .. 100;
  TUtf8 = type AnsiString(65001);
  TRaw = type AnsiString($FFFF);
  TSmall = set of 0 .. 31;
  TGrid = array [0 .. 3] of 1 .. 5;
  TR = record
    &Type: Cardinal;
    Hook: function(A: Integer): Integer; stdcall;
    Inner: record X, Y: Integer; end;
    case Integer of
      0: (B: Byte);
      1: (W: Word);
  end;
  IDisp = dispinterface
    ['{D34378D7-D8F0-4A0D-96A9-7F04CB4CA057}']
    function Count: Integer; dispid 1;
    property Size: Integer readonly dispid 203;
  end;
  TBase = class
  private
    FAlign: Integer;
  protected
    property Align: Integer read FAlign;
  end;
  TChild = class(TBase)
  public
    const pp = '1.5';
    class var Count: Integer;
    property Align;
    procedure Run(const Default: Integer; local: Byte); virtual;
  end;

var
  Callback: function(A: Integer): Integer; stdcall = nil;
  Largest: Single = 3.4028235e+38;
  Infinite: Double = 1.0 / 0.0;

implementation

procedure TChild.Run(const Default: Integer; local: Byte);
label 99;

  procedure Inner;
  const
    Limit = 10;
  begin
  end;

asm
@@00000000:	mov        eax, 00000001h
@@00000005:	ret
end;

initialization
asm
@@00000000:	ret
end;

finalization
asm
@@00000000:	ret
end;

end.
