
unit SMINTF;

interface

const
  Class_SMClient: TGUID = '{CB9879E2-4395-11D0-9FFC-00A0248E4B9A}';

type
  ISMClient = interface(IUnknown)
    ['{CB9879E1-4395-11D0-9FFC-00A0248E4B9A}']
    function RegisterClient(ID: Integer; Name: PChar; Instance: Pointer; SignalProc: Pointer): WordBool; stdcall;
    function AddStatement(Statement: PChar; Len: Integer): WordBool; stdcall;
  end;

implementation

initialization
asm
@@00000000:	sub        .1, 00000001h
@@00000007:	ret
end;

finalization
asm
@@00000000:	inc        .1
@@00000006:	ret
end;

end.
