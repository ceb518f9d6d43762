// SimaWB__IpMacScan/Release/Win32/PingThread.dcu
TPingThread = class(Classes.TThread)
protected
  procedure Execute; override;
public
  PingResult: TPingResult;
  Ready: Boolean;
  constructor Create(Ping: TPingResult);
end;
// fabiano-barbieri__projeto-ERP/Debug/Win32/udm.dcu
Tdmodule = class(Classes.TDataModule)
published
  conexao: SqlExpr.TSQLConnection;
  procedure DataModuleCreate(Sender: TObject);
end;
// abufikri__posinv/Debug/Win32/uCashIn.dcu
TfrmCashIn = class(Forms.TForm)
published
  procedure FormClose(Sender: TObject; var Action: Forms.TCloseAction);
end;
// SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/ExtShape.dcu
TExtShape = class(Controls.TGraphicControl)
private
  FPen: Graphics.TPen;
  FBrush: Graphics.TBrush;
  FShape: TExtShapeType;
  procedure SetBrush(Value: Graphics.TBrush);
  procedure SetPen(Value: Graphics.TPen);
  procedure SetShape(Value: TExtShapeType);
protected
  procedure Paint; override;
public
  constructor Create(AOwner: Classes.TComponent); override;
  destructor Destroy; override;
published
  procedure StyleChanged(Sender: TObject);
  property Align;
  property Anchors;
  property Brush: Graphics.TBrush read FBrush write SetBrush;
  property Canvas;
  property DragCursor;
  property DragKind;
  property DragMode;
  property Enabled;
  property Constraints;
  property ParentShowHint;
  property Pen: Graphics.TPen read FPen write SetPen;
  property Shape: TExtShapeType read FShape write SetShape default stRectangle;
  property ShowHint;
  property Visible;
  property OnContextPopup;
  property OnDragDrop;
  property OnDragOver;
  property OnEndDock;
  property OnEndDrag;
  property OnMouseDown;
  property OnMouseMove;
  property OnMouseUp;
  property OnStartDock;
  property OnStartDrag;
end;
// SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/AppLogNew.dcu
TThreadErrorRegister = class
strict private
  type
    TErrorItem = record
      Cls: UnicodeString;
      Msg: UnicodeString;
      Stack: UnicodeString;
      dt: TDateTime;
    end;
  var
    fItems: array of TThreadErrorRegister.TErrorItem;
    fErrorCount: Cardinal;
    fInterval: Cardinal;
private
  procedure SetErrorCount(Value: Cardinal);
  procedure SetInterval(Value: Cardinal);
  function GetCountAll: Integer;
  function GetCountForInterval: Integer;
  function GetNeedStop: Boolean;
  procedure CopyItem(FromIndex: Integer; ToIndex: Integer);
  function Clear: Boolean;
public
  function Add(aExc: SysUtils.Exception): Integer;
  function ToString: UnicodeString; override;
  procedure ClearItem(Index: Integer);
  procedure ClearExpired;
  procedure Delete(Index: Integer);
published
  constructor StartRegister(ErrorCount: Cardinal; Interval: Cardinal);
  destructor Destroy; override;
  property ErrorsCountAll: Integer read GetCountAll;
  property ErrorsCountForInterval: Integer read GetCountForInterval;
  property NeedStop: Boolean read GetNeedStop;
  property ErrorCount: Cardinal read fErrorCount write SetErrorCount default 10;
  property Interval: Cardinal read fInterval write SetInterval default 10;
end;
