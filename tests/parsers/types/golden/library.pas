// TypInfo.dcu
TTypeData = packed record
  case Integer of
    0: ();
    11, 18, 12: (AttrData: TAttrData);
    10: (CodePage: Word);
    1, 2, 3, 6, 9: (
      OrdType: TOrdType;
      case Integer of
        1, 2, 3, 9: (
          MinValue: LongInt;
          MaxValue: LongInt;
          case Integer of
            1, 2, 9: ();
            3: (BaseType: PPTypeInfo; NameList: ShortStringBase));
        6: (CompType: PPTypeInfo));
    4: (FloatType: TFloatType);
    5: (MaxLength: Byte);
    7: (ClassType: TClass; ParentInfo: PPTypeInfo; PropCount: SmallInt; UnitName: ShortStringBase);
    8: (MethodKind: TMethodKind; ParamCount: Byte; ParamList: array [0 .. 1023] of AnsiChar);
    21: (ProcSig: PProcedureSignature; ProcAttrData: TAttrData);
    15: (IntfParent: PPTypeInfo; IntfFlags: TIntfFlagsBase; Guid: TGUID; IntfUnit: ShortStringBase);
    16: (MinInt64Value: Int64; MaxInt64Value: Int64; Int64AttrData: TAttrData);
    17: (elSize: LongInt; elType: PPTypeInfo; varType: Integer; elType2: PPTypeInfo; DynUnitName: ShortStringBase);
    14: (RecSize: Integer; ManagedFldCount: Integer);
    19: (InstanceType: PPTypeInfo; ClassRefAttrData: TAttrData);
    20: (RefType: PPTypeInfo; PtrAttrData: TAttrData);
    13: (ArrayData: TArrayTypeData);
end;
// Messages.dcu
TWMMouse = packed record
  Msg: Cardinal;
  Keys: LongInt;
  case Integer of
    0: (XPos: SmallInt; YPos: SmallInt);
    1: (Pos: Windows.TSmallPoint; Result: LongInt);
end;
TWMParentNotify = packed record
  Msg: Cardinal;
  case Event: Word of
    1, 2: (ChildID: Word; ChildWnd: Windows.HWND);
    513, 519, 516: (Value: Word; XPos: SmallInt; YPos: SmallInt);
    0: (Value1: Word; Value2: LongInt; Result: LongInt);
end;
// MMSystem.dcu
mmtime_tag = record
  case wType: Windows.UINT of
    Windows.UINT(1): (ms: Windows.DWORD);
    Windows.UINT(2): (sample: Windows.DWORD);
    Windows.UINT(4): (cb: Windows.DWORD);
    Windows.UINT(32): (ticks: Windows.DWORD);
    Windows.UINT(8): (hour: Byte; min: Byte; sec: Byte; frame: Byte; fps: Byte; dummy: Byte; pad: array [0 .. 1] of Byte);
    Windows.UINT(16): (songptrpos: Windows.DWORD);
end;
// CommCtrl.dcu
_PROPSHEETPAGEA = record
  dwSize: Windows.DWORD;
  dwFlags: Windows.DWORD;
  hInstance: Windows.THandle;
  case Integer of
    0: (pszTemplate: PAnsiChar);
    1: (
      pResource: Pointer;
      case Integer of
        0: (hIcon: Windows.THandle);
        1: (pszIcon: PAnsiChar; pszTitle: PAnsiChar; pfnDlgProc: Pointer; lParam: LongInt; pfnCallback: LPFNPSPCALLBACKA; pcRefParent: Windows.PInteger; pszHeaderTitle: PAnsiChar; pszHeaderSubTitle: PAnsiChar));
end;
// SyncObjs.dcu
TCriticalSectionHelper = record helper for Windows._RTL_CRITICAL_SECTION
public
  procedure Initialize; inline;
  procedure Destroy; inline;
  procedure Free; inline;
  procedure Enter; inline;
  procedure Leave; inline;
  function TryEnter: Boolean; inline;
end;
// GDIPAPI.dcu
TPathData = packed class
public
  Count: Integer;
  Points: PGPPointF;
  Types: Windows.PByte;
  destructor Destroy; override;
end;
// IBSQL.dcu
UNICODE_FSSString = AnsiString(65001);
SHIFT_JIS = AnsiString(932);
// DRIntf.dcu
TID = packed record
  Reserved: array [1 .. 6] of Byte;
end;
TDatabaseID = packed record
  Reserved: array [1 .. 6] of Byte;
end;
