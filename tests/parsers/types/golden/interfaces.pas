// osmanatam__delphi-xe-factu/ delphi-xe-factu/WEBSERVICE_CLI/Debug/Win32/IwsPruebas1.dcu
IwsPruebas = interface(IInvokable)
  ['{DE2A4029-AAF1-9DE1-EFBD-0463AD6F3D2E}']
  function Suma(const a: Integer; const b: Integer): Integer; stdcall;
end;
// osmanatam__delphi-xe-factu/ delphi-xe-factu/WEBSERVICE/Debug/Win32/DMWsvDatos.dcu
IDMWsDatos = interface(SOAPMidas.IAppServerSOAP)
  ['{E1815252-6FCF-48FB-B0F6-C69E5A57FD33}']
end;
// akondorsky__CBXWh_FireDAC/Lib/ESDK2Lib_TLB.dcu
PCSCInfo = IPCSCInfo;
IPCSCInfo = interface(IDispatch)
  ['{D34378D7-D8F0-4A0D-96A9-7F04CB4CA057}']
  function ListReaders: ActiveX.PSafeArray; safecall;
  function IsCardInserted(const ReaderName: WideString): WordBool; safecall;
  function GetStatusChange(const ReaderName: WideString; Timeout: LongWord; CurrentState: LongWord; out EventState: LongWord): WordBool; safecall;
  function GetCardATR(const ReaderName: WideString): ActiveX.PSafeArray; safecall;
  function Get_PCSCContext: LongWord; safecall;
  property PCSCContext: LongWord read Get_PCSCContext;
end;
IPCSCInfoDisp = dispinterface
  ['{D34378D7-D8F0-4A0D-96A9-7F04CB4CA057}']
  function ListReaders: OleVariant; dispid 1610743808;
  function IsCardInserted(const ReaderName: WideString): WordBool; dispid 1610743809;
  function GetStatusChange(const ReaderName: WideString; Timeout: LongWord; CurrentState: LongWord; out EventState: LongWord): WordBool; dispid 1610743810;
  function GetCardATR(const ReaderName: WideString): OleVariant; dispid 1610743811;
  property PCSCContext: LongWord readonly dispid 1610743812;
end;
_IPCSCMonitoringEvents = dispinterface
  ['{D305E0E4-6E98-4B23-B995-9FEA4C43A76B}']
  procedure OnReaderArrived(const ReaderName: WideString); dispid 1;
  procedure OnReaderGone(const ReaderName: WideString); dispid 2;
  procedure OnCardInserted(const ReaderName: WideString; ATR: OleVariant); dispid 3;
  procedure OnCardRemoved(const ReaderName: WideString); dispid 4;
end;
IPCSCMonitoring = interface(IDispatch)
  ['{E674C210-95B0-4549-9CCA-E03D45F5CCE8}']
  procedure InitializeMonitoring; safecall;
  procedure StopMonitoring; safecall;
end;
