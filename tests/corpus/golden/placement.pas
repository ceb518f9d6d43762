// lib/Generics.Collections.dcu: TArray.BinarySearch
class function TArray.BinarySearch<T>(const Values: array of T; const Item: T; out FoundIndex: Integer; const Comparer: IComparer<T>; Index: Integer; Count: Integer): Boolean;
class function TArray.BinarySearch<T>(const Values: array of T; const Item: T; out FoundIndex: Integer; const Comparer: IComparer<T>): Boolean;
class function TArray.BinarySearch<T>(const Values: array of T; const Item: T; out FoundIndex: Integer): Boolean;
// lib/Classes.dcu: FCurrentThread
    class threadvar FCurrentThread: TThread;
// lib/Classes.dcu: class constructor
    class constructor Create;
    class constructor Create;
class constructor TBinaryWriter.Create;
class constructor TThread.Create;
// lib/Types.dcu: = System.
  PLongint = System.PLongInt;
  PInteger = System.PInteger;
  PSmallInt = System.PSmallInt;
  PDouble = System.PDouble;
  PByte = System.PByte;
// lib/System.dcu:   Integer = 
// xe/SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/U_Main.dcu: TSelMode
  TSelMode = (smNull = 0, smAll = 1, smNone = 2, smRevers = 3);
  SelMode: TSelMode;
// xe/SergeyArtemov__AreaEditor_yandexAPI_2.1/Debug/Win32/U_Main.dcu: TItemColors
  TItemColors = array [0 .. 3] of Graphics.TColor;
  UnkColors: TItemColors = (Graphics.TColor($FF000005), Graphics.TColor($FF000008), Graphics.TColor($FF00000D), Graphics.TColor($FF00000E));
  GoodColors: TItemColors = (Graphics.TColor($00CCFFCC), Graphics.TColor($00800000), Graphics.TColor($00008000), Graphics.TColor($0000FFFF));
  BadColors: TItemColors = (Graphics.TColor($00CCCCFF), Graphics.TColor($00800000), Graphics.TColor($000000FF), Graphics.TColor($0000FFFF));
  WarnColors: TItemColors = (Graphics.TColor($00E0FFFF), Graphics.TColor($00800000), Graphics.TColor($0000FFFF), Graphics.TColor($00800000));
  CurColors: TItemColors;
