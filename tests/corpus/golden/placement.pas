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
