// Types of Delphi's System unit that Free Pascal's System lacks, declared as Delphi XE declares
// them. The outputs of SysInit and ShareMem, which use no unit, name them as the implicit
// System gives them in Delphi; the check makes each output it compiles use this unit, so
// that Free Pascal judges the rest of the text.
unit DelphiSystem;

interface

type
  HINST = LongWord;
  TDLLProc = procedure(Reason: Integer);
  TDLLProcEx = procedure(Reason: Integer; Reserved: Pointer);
  PackageUnitEntry = packed record
    Init, FInit: Pointer;
  end;
  PUnitEntryTable = ^UnitEntryTable;
  UnitEntryTable = array [0 .. 9999999] of PackageUnitEntry;
  PackageInfoTable = packed record
    UnitCount: Integer;
    UnitInfo: PUnitEntryTable;
  end;
  PackageInfo = ^PackageInfoTable;
  TMemoryManagerEx = record
    GetMem: function(Size: Integer): Pointer;
    FreeMem: function(P: Pointer): Integer;
    ReallocMem: function(P: Pointer; Size: Integer): Pointer;
    AllocMem: function(Size: Cardinal): Pointer;
    RegisterExpectedMemoryLeak: function(P: Pointer): Boolean;
    UnregisterExpectedMemoryLeak: function(P: Pointer): Boolean;
  end;

implementation

end.
