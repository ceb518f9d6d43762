// SimaWB__IpMacScan/Release/Win32/PingThread.dcu
TPingThread = class(Classes.TThread)
protected
  procedure Execute; override;
public
  PingResult: TPingResult;
  Ready: Boolean;
  constructor Create(Ping: TPingResult);
end;
constructor TPingThread.Create(Ping: TPingResult);
procedure TPingThread.Execute;
// SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/InvDrawGrid.dcu
TInvDrawGrid = class(Grids.TDrawGrid)
private
  procedure SetFocusMsg(var Msg: Messages.TMessage); message $0007;
  procedure KillFocusMsg(var Msg: Messages.TMessage); message $0008;
end;
procedure TInvDrawGrid.SetFocusMsg(var Msg: Messages.TMessage);
procedure TInvDrawGrid.KillFocusMsg(var Msg: Messages.TMessage);
// Nootekhnika__nooLite_ONE/Debug/Win32/CPortEsc.dcu
TEscapeCodes = class
private
  Fcharacter: Char;
  FCode: TEscapeCode;
  FData: UnicodeString;
  FParams: Classes.TStrings;
public
  constructor Create;
  destructor Destroy; override;
  function ProcessChar(Ch: Char): TEscapeResult; virtual; abstract;
  function EscCodeToStr(Code: TEscapeCode; AParams: Classes.TStrings): UnicodeString; virtual; abstract;
  function GetParam(Num: Integer; AParams: Classes.TStrings): Integer;
  property Data: UnicodeString read FData;
  property Code: TEscapeCode read FCode;
  property character: Char read Fcharacter;
  property Params: Classes.TStrings read FParams;
end;
TEscapeCodesVT52 = class(TEscapeCodes)
private
  FInSequence: Boolean;
  function DetectCode(Str: UnicodeString): TEscapeCode;
public
  function ProcessChar(Ch: Char): TEscapeResult; override;
  function EscCodeToStr(Code: TEscapeCode; AParams: Classes.TStrings): UnicodeString; override;
end;
TEscapeCodesVT100 = class(TEscapeCodes)
private
  FInSequence: Boolean;
  FInExtSequence: Boolean;
  function DetectCode(Str: UnicodeString): TEscapeCode;
  function DetectExtCode(Str: UnicodeString): TEscapeCode;
public
  function ProcessChar(Ch: Char): TEscapeResult; override;
  function EscCodeToStr(Code: TEscapeCode; AParams: Classes.TStrings): UnicodeString; override;
end;
constructor TEscapeCodes.Create;
destructor TEscapeCodes.Destroy;
function TEscapeCodes.GetParam(Num: Integer; AParams: Classes.TStrings): Integer;
function TEscapeCodesVT52.ProcessChar(Ch: Char): TEscapeResult;
function TEscapeCodesVT52.EscCodeToStr(Code: TEscapeCode; AParams: Classes.TStrings): UnicodeString;
function TEscapeCodesVT52.DetectCode(Str: UnicodeString): TEscapeCode;
function TEscapeCodesVT100.ProcessChar(Ch: Char): TEscapeResult;
function TEscapeCodesVT100.EscCodeToStr(Code: TEscapeCode; AParams: Classes.TStrings): UnicodeString;
function TEscapeCodesVT100.DetectCode(Str: UnicodeString): TEscapeCode;
function TEscapeCodesVT100.DetectExtCode(Str: UnicodeString): TEscapeCode;
// luiz-andrade__sistema-patrimonio/Debug/Win32/uAlteracaoSenha.dcu
TfrmAlteracaoSenha = class(Forms.TForm)
published
  lbleLogin: ExtCtrls.TLabeledEdit;
  lbleNovaSenha: ExtCtrls.TLabeledEdit;
  pnAcoes: ExtCtrls.TPanel;
  btnConfirmar: Buttons.TBitBtn;
  btnCancelar: Buttons.TBitBtn;
  lbleSenhaAnterior: ExtCtrls.TLabeledEdit;
  Img: ExtCtrls.TImage;
  procedure btnCancelarClick(Sender: TObject);
  procedure btnConfirmarClick(Sender: TObject);
  procedure FormKeyPress(Sender: TObject; var Key: Char);
private
  _login: UnicodeString;
  _OldPws: WideString;
  _nUser: Boolean;
public
  _resulPws: WideString;
  constructor Create(AOwner: Classes.TComponent; login: UnicodeString; OldPws: UnicodeString; nUser: Boolean); overload;
end;
procedure TfrmAlteracaoSenha.btnConfirmarClick(Sender: TObject);
constructor TfrmAlteracaoSenha.Create(AOwner: Classes.TComponent; login: UnicodeString; OldPws: UnicodeString; nUser: Boolean);
procedure TfrmAlteracaoSenha.FormKeyPress(Sender: TObject; var Key: Char);
procedure TfrmAlteracaoSenha.btnCancelarClick(Sender: TObject);
