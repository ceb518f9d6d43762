// SimaWB__IpMacScan/Release/Win32/IPUtils.dcu
TIPAdresse = record
  Oct1: Byte;
  Oct2: Byte;
  Oct3: Byte;
  Oct4: Byte;
end;
// SimaWB__IpMacScan/Release/Win32/pingsend.dcu
TIcmpEchoHeader = packed record
  i_type: Byte;
  i_code: Byte;
  i_checkSum: Word;
  i_Id: Word;
  i_seq: Word;
  TimeStamp: Integer;
end;
TICMP6Packet = packed record
  in_source: synsock.TInAddr6;
  in_dest: synsock.TInAddr6;
  Length: Integer;
  free0: Byte;
  free1: Byte;
  free2: Byte;
  proto: Byte;
end;
TIP_OPTION_INFORMATION = record
  TTL: Byte;
  TOS: Byte;
  Flags: Byte;
  OptionsSize: Byte;
  OptionsData: PAnsiChar;
end;
TICMP_ECHO_REPLY = record
  Address: synsock.TInAddr;
  Status: Integer;
  RoundTripTime: Integer;
  DataSize: Word;
  Reserved: Word;
  Data: Pointer;
  Options: TIP_OPTION_INFORMATION;
end;
TICMPV6_ECHO_REPLY = record
  Address: synsock.TSockAddrIn6;
  Status: Integer;
  RoundTripTime: Integer;
end;
// akondorsky__CBXWh_FireDAC/Debug/Win32/awPatchTMaskEdit.dcu
TPackageThunk = packed record
  JmpInstruction: Word;
  JmpAddress: PPointer;
end;
TJMPInstruction = packed record
  JMP: Byte;
  Address: Integer;
end;
// SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/IntervalEx.dcu
TPairDateTime = record
  case Direct: Boolean of
    False: (Anchor: TDate; offsetStartMin: Integer; offsetFinishMin: Integer);
    True: (Start: TDateTime; Finish: TDateTime);
end;
TPairDateTimeList = record
  Items: array of TPairDateTime;
  function Add(aStart: TDateTime; aFinish: TDateTime): Integer; overload;
  function Add(aAnchor: TDateTime; aoffsetStartMin: Integer; aoffsetFinishMin: Integer): Integer; overload;
  function GetXML(aDirect: Boolean): UnicodeString;
  function Clear: Boolean;
end;
TSliderPair = record
  Start: TIntSlider;
  Finish: TIntSlider;
  Pressed: Boolean;
  function Duration: TDateTime;
end;
TSliderParam = record
  Left: Integer;
  Val: Integer;
end;
TSliderCrossItem = record
  OverIndex: Integer;
  CrossType: TSliderCrossSet;
end;
TSliderCrossDataItem = record
  SelfIndex: Integer;
  CrossList: TSliderCrossList;
  procedure CheckCross(aSelfIndex: Integer; const aSliders: array of TSliderPair);
  procedure Clear;
end;
TBorderPointItem = record
  XPos: Integer;
  IsFinish: Boolean;
  indA: Integer;
  indB: Integer;
  resIndex: Integer;
end;
TBorderPointList = record
  Items: array of TBorderPointItem;
  function Add(aPos: Integer; aIsFinish: Boolean; aIndA: Integer; aIndB: Integer): Integer;
  procedure Pack(var aBorders: TDynRectArray);
  procedure Clear;
end;
TSliderCrossDataList = record
  Items: array of TSliderCrossDataItem;
  Borders: TDynRectArray;
  procedure FillItems(const aDTI: TDateTimeInterval);
  procedure Clear;
end;
// Nootekhnika__nooLite_ONE/Debug/Win32/AdvGDIP.dcu
GdiplusStartupInput = packed record
  GdiplusVersion: Cardinal;
  DebugEventCallback: DebugEventProc;
  SuppressBackgroundThread: Windows.BOOL;
  SuppressExternalCodecs: Windows.BOOL;
end;
TGdiplusStartupInput = GdiplusStartupInput;
