
unit ComConst;

interface

resourcestring
  SCreateRegKeyError = 'Error creating system registry entry';
  SOleError = 'OLE error %.8x';
  SObjectFactoryMissing = 'Object factory for class %s missing';
  STypeInfoMissing = 'Type information missing for class %s';
  SBadTypeInfo = 'Incorrect type information for class %s';
  SDispIntfMissing = 'Dispatch interface missing from class %s';
  SNoMethod = 'Method ''%s'' not supported by automation object';
  SVarNotObject = 'Variant does not reference an automation object';
  STooManyParams = 'Dispatch methods do not support more than 64 parameters';
  SDCOMNotInstalled = 'DCOM not installed';
  SDAXError = 'DAX Error';
  SAutomationWarning = 'COM Server Warning';
  SNoCloseActiveServer1 = 'There are still active COM objects in this application.  One or more clients may have references to these objects, so manually closing ';
  SNoCloseActiveServer2 = 'this application may cause those client application(s) to fail.'#13#10#13#10'Are you sure you want to close this application?';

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
