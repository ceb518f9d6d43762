
unit Generics.Defaults;

interface

uses
  SysUtils,
  TypInfo;

type
  IComparer<T> = interface
    function Compare(const Left: T; const Right: T): Integer;
  end;
  IEqualityComparer<T> = interface
    function Equals(const Left: T; const Right: T): Boolean;
    function GetHashCode(const Value: T): Integer;
  end;
  TComparison<T> = reference to function(const Left: T; const Right: T): Integer;
  TComparer<T> = class(TInterfacedObject, IComparer<T>)
  public
    class function Default: IComparer<T>;
    class function Construct(const Comparison: TComparison<T>): IComparer<T>;
    function Compare(const Left: T; const Right: T): Integer; virtual;
  end;
  TEqualityComparison<T> = reference to function(const Left: T; const Right: T): Boolean;
  THasher<T> = reference to function(const Value: T): Integer;
  TEqualityComparer<T> = class(TInterfacedObject, IEqualityComparer<T>)
  public
    class function Default: IEqualityComparer<T>; static;
    class function Construct(const EqualityComparison: TEqualityComparison<T>; const Hasher: THasher<T>): IEqualityComparer<T>;
    function Equals(const Left: T; const Right: T): Boolean; overload; virtual;
    function GetHashCode(const Value: T): Integer; overload; virtual;
  end;
  TSingletonImplementation = class(TObject, IInterface)
  protected
    function QueryInterface(const IID: TGUID; out Obj): HRESULT; stdcall;
    function _AddRef: Integer; stdcall;
    function _Release: Integer; stdcall;
  end;
  TDelegatedEqualityComparer<T> = class(TEqualityComparer<T>)
  private
    FEquals: TEqualityComparison<T>;
    FGetHashCode: THasher<T>;
  public
    constructor Create(const AEquals: TEqualityComparison<T>; const AGetHashCode: THasher<T>);
    function Equals(const Left: T; const Right: T): Boolean; overload; override;
    function GetHashCode(const Value: T): Integer; overload; override;
  end;
  TDelegatedComparer<T> = class(TComparer<T>)
  private
    FCompare: TComparison<T>;
  public
    constructor Create(const ACompare: TComparison<T>);
    function Compare(const Left: T; const Right: T): Integer; override;
  end;
  TCustomComparer<T> = class(TSingletonImplementation, IEqualityComparer<T>, IComparer<T>)
  protected
    function Compare(const Left: T; const Right: T): Integer; virtual;
    function Equals(const Left: T; const Right: T): Boolean; overload; virtual;
    function GetHashCode(const Value: T): Integer; overload; virtual;
  end;
  TStringComparer = class(TCustomComparer<string>)
  private
    class var FOrdinal: TCustomComparer<string>;
  public
    class function Ordinal: TStringComparer;
  end;
  TDefaultGenericInterface = (giComparer, giEqualityComparer);

function BinaryCompare(const Left: Pointer; const Right: Pointer; Size: Integer): Integer;
function _LookupVtableInfo(intf: TDefaultGenericInterface; info: TypInfo.PTypeInfo; size: Integer): Pointer;
function BobJenkinsHash(const Data; Len: Integer; InitData: Integer): Integer;
{$HPPEMIT '#pragma option -w-8022'}

implementation

uses
  SyncObjs,
  Math,
  AnsiStrings,
  Generics.Collections,
  Variants;

function TComparer<T>.Compare(const Left: T; const Right: T): Integer;
asm
end;

function TEqualityComparer<T>.Equals(const Left: T; const Right: T): Boolean;
asm
end;

function TEqualityComparer<T>.GetHashCode(const Value: T): Integer;
asm
end;

function TCustomComparer<T>.Compare(const Left: T; const Right: T): Integer;
asm
end;

function TCustomComparer<T>.Equals(const Left: T; const Right: T): Boolean;
asm
end;

function TCustomComparer<T>.GetHashCode(const Value: T): Integer;
asm
end;

type
  PSimpleInstance = ^TSimpleInstance;
  TSimpleInstance = record
    Vtable: Pointer;
    RefCount: Integer;
    Size: Integer;
  end;
  TInfoFlags = set of (ifVariableSize, ifSelector);
  PVtableInfo = ^TVtableInfo;
  TVtableInfo = record
    Flags: TInfoFlags;
    Data: Pointer;
  end;
  TTypeInfoSelector = function(info: TypInfo.PTypeInfo; size: Integer): Pointer;

function MakeInstance(vtable: Pointer; sizeField: Integer): Pointer;
var
  inst: PSimpleInstance;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, edx
@@00000004:	mov        ebx, eax
@@00000006:	mov        eax, 0000000Ch
@@0000000B:	call       System.@GetMem
@@00000010:	mov        eax, ebx
@@00000012:	xor        edx, edx
@@00000014:	mov        eax+04h, edx
@@00000017:	mov        eax+08h, esi
@@0000001A:	pop        esi
@@0000001B:	pop        ebx
@@0000001C:	ret
end;

function NopAddref(inst: Pointer): Integer; stdcall;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	or         eax, 0FFFFFFFFh
@@00000006:	pop        ebp
@@00000007:	ret        0004h
end;

function NopRelease(inst: Pointer): Integer; stdcall;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	or         eax, 0FFFFFFFFh
@@00000006:	pop        ebp
@@00000007:	ret        0004h
end;

function NopQueryInterface(inst: Pointer; const IID: TGUID; out Obj): HRESULT; stdcall;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	mov        eax, 80004002h
@@00000008:	pop        ebp
@@00000009:	ret        000Ch
end;

function MemAddref(inst: PSimpleInstance): Integer; stdcall;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	mov        eax, ebp+08h
@@00000006:	add        eax, 00000004h
@@00000009:	mov        edx, 00000001h
@@0000000E:	call       SyncObjs.TInterlocked.Add
@@00000013:	pop        ebp
@@00000014:	ret        0004h
end;

function MemRelease(inst: PSimpleInstance): Integer; stdcall;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	push       ebx
@@00000004:	push       esi
@@00000005:	mov        esi, ebp+08h
@@00000008:	lea        eax, esi+04h
@@0000000B:	or         edx, 0FFFFFFFFh
@@0000000E:	call       SyncObjs.TInterlocked.Add
@@00000013:	mov        ebx, eax
@@00000015:	test       ebx, ebx
@@00000017:	jnz        @@00000020
@@00000019:	mov        eax, esi
@@0000001B:	call       System.@FreeMem
@@00000020:	mov        eax, ebx
@@00000022:	pop        esi
@@00000023:	pop        ebx
@@00000024:	pop        ebp
@@00000025:	ret        0004h
end;

function Compare_I1(Inst: Pointer; const Left: ShortInt; const Right: ShortInt): Integer;
asm
@@00000000:	movsx      eax, dl
@@00000003:	movsx      edx, cl
@@00000006:	sub        eax, edx
@@00000008:	ret
end;

function Equals_I1(Inst: Pointer; const Left: ShortInt; const Right: ShortInt): Boolean;
asm
@@00000000:	cmp        cl, dl
@@00000002:	setz       al
@@00000005:	ret
end;

function GetHashCode_I1(Inst: Pointer; const Value: ShortInt): Integer;
asm
@@00000000:	push       ecx
@@00000001:	mov        esp, dl
@@00000004:	mov        eax, esp
@@00000006:	xor        ecx, ecx
@@00000008:	mov        edx, 00000001h
@@0000000D:	call       BobJenkinsHash
@@00000012:	pop        edx
@@00000013:	ret
end;

function Compare_I2(Inst: Pointer; const Left: SmallInt; const Right: SmallInt): Integer;
asm
@@00000000:	movsx      eax, dx
@@00000003:	movsx      edx, cx
@@00000006:	sub        eax, edx
@@00000008:	ret
end;

function Equals_I2(Inst: Pointer; const Left: SmallInt; const Right: SmallInt): Boolean;
asm
@@00000000:	cmp        cx, dx
@@00000003:	setz       al
@@00000006:	ret
end;

function GetHashCode_I2(Inst: Pointer; const Value: SmallInt): Integer;
asm
@@00000000:	push       ecx
@@00000001:	mov        esp, dx
@@00000005:	mov        eax, esp
@@00000007:	xor        ecx, ecx
@@00000009:	mov        edx, 00000002h
@@0000000E:	call       BobJenkinsHash
@@00000013:	pop        edx
@@00000014:	ret
end;

function Compare_I4(Inst: Pointer; const Left: Integer; const Right: Integer): Integer;
asm
@@00000000:	cmp        ecx, edx
@@00000002:	jle        @@00000008
@@00000004:	or         eax, 0FFFFFFFFh
@@00000007:	ret
@@00000008:	cmp        ecx, edx
@@0000000A:	jnl        @@00000013
@@0000000C:	mov        eax, 00000001h
@@00000011:	jmp        @@00000015
@@00000013:	xor        eax, eax
@@00000015:	ret
end;

function Equals_I4(Inst: Pointer; const Left: Integer; const Right: Integer): Boolean;
asm
@@00000000:	cmp        ecx, edx
@@00000002:	setz       al
@@00000005:	ret
end;

function GetHashCode_I4(Inst: Pointer; const Value: Integer): Integer;
asm
@@00000000:	push       ecx
@@00000001:	mov        esp, edx
@@00000004:	mov        eax, esp
@@00000006:	xor        ecx, ecx
@@00000008:	mov        edx, 00000004h
@@0000000D:	call       BobJenkinsHash
@@00000012:	pop        edx
@@00000013:	ret
end;

function Compare_U1(Inst: Pointer; const Left: Byte; const Right: Byte): Integer;
asm
@@00000000:	movzx      eax, dl
@@00000003:	movzx      edx, cl
@@00000006:	sub        eax, edx
@@00000008:	ret
end;

function Compare_U2(Inst: Pointer; const Left: Word; const Right: Word): Integer;
asm
@@00000000:	movzx      eax, dx
@@00000003:	movzx      edx, cx
@@00000006:	sub        eax, edx
@@00000008:	ret
end;

function Compare_U4(Inst: Pointer; const Left: LongWord; const Right: LongWord): Integer;
asm
@@00000000:	cmp        ecx, edx
@@00000002:	jbe        @@00000008
@@00000004:	or         eax, 0FFFFFFFFh
@@00000007:	ret
@@00000008:	cmp        ecx, edx
@@0000000A:	jnb        @@00000013
@@0000000C:	mov        eax, 00000001h
@@00000011:	jmp        @@00000015
@@00000013:	xor        eax, eax
@@00000015:	ret
end;

const
  Comparer_Vtable_I1: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_I1);
  Comparer_Vtable_U1: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_U1);
  Comparer_Vtable_I2: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_I2);
  Comparer_Vtable_U2: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_U2);
  Comparer_Vtable_I4: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_I4);
  Comparer_Vtable_U4: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_U4);
  Comparer_Instance_I1: Pointer = @Comparer_Vtable_I1;
  Comparer_Instance_U1: Pointer = @Comparer_Vtable_U1;
  Comparer_Instance_I2: Pointer = @Comparer_Vtable_I2;
  Comparer_Instance_U2: Pointer = @Comparer_Vtable_U2;
  Comparer_Instance_I4: Pointer = @Comparer_Vtable_I4;
  Comparer_Instance_U4: Pointer = @Comparer_Vtable_U4;
  EqualityComparer_Vtable_I1: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_I1, @GetHashCode_I1);
  EqualityComparer_Vtable_I2: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_I2, @GetHashCode_I2);
  EqualityComparer_Vtable_I4: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_I4, @GetHashCode_I4);
  EqualityComparer_Instance_I1: Pointer = @EqualityComparer_Vtable_I1;
  EqualityComparer_Instance_I2: Pointer = @EqualityComparer_Vtable_I2;
  EqualityComparer_Instance_I4: Pointer = @EqualityComparer_Vtable_I4;

function Comparer_Selector_Integer(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	push       ebx
@@00000001:	mov        ebx, eax
@@00000003:	mov        eax, ebx
@@00000005:	call       TypInfo.GetTypeData
@@0000000A:	movzx      eax, eax
@@0000000D:	cmp        eax, 00000005h
@@00000010:	jnbe       @@0000005B
@@00000012:	jmp        Comparer_Selector_Integer
@@00000019:	xor        eax, eax
@@0000001B:	add        eax, al
@@0000001D:	cmp        eax, al
@@0000001F:	add        eax, al
@@00000021:	aas
@@00000022:	add        eax, al
@@00000024:	add        Comparer_Selector_Integer, al
@@00000027:	add        eax, al
@@00000029:	dec        ebp
@@0000002A:	add        eax, al
@@0000002C:	add        Comparer_Selector_Integer, dl
@@00000030:	add        Comparer_Instance_I1, bh
@@00000036:	jmp        @@00000064
@@00000038:	mov        eax, offset Comparer_Instance_U1
@@0000003D:	jmp        @@00000064
@@0000003F:	mov        eax, offset Comparer_Instance_I2
@@00000044:	jmp        @@00000064
@@00000046:	mov        eax, offset Comparer_Instance_U2
@@0000004B:	jmp        @@00000064
@@0000004D:	mov        eax, offset Comparer_Instance_I4
@@00000052:	jmp        @@00000064
@@00000054:	mov        eax, offset Comparer_Instance_U4
@@00000059:	jmp        @@00000064
@@0000005B:	mov        al, 04h
@@0000005D:	call       Error
@@00000062:	xor        eax, eax
@@00000064:	pop        ebx
@@00000065:	ret
end;

function EqualityComparer_Selector_Integer(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	push       ebx
@@00000001:	mov        ebx, eax
@@00000003:	mov        eax, ebx
@@00000005:	call       TypInfo.GetTypeData
@@0000000A:	movzx      eax, eax
@@0000000D:	sub        al, 02h
@@0000000F:	jb         @@0000001B
@@00000011:	sub        al, 02h
@@00000013:	jb         @@00000022
@@00000015:	sub        al, 02h
@@00000017:	jb         @@00000029
@@00000019:	jmp        @@00000030
@@0000001B:	mov        eax, offset EqualityComparer_Instance_I1
@@00000020:	jmp        @@00000039
@@00000022:	mov        eax, offset EqualityComparer_Instance_I2
@@00000027:	jmp        @@00000039
@@00000029:	mov        eax, offset EqualityComparer_Instance_I4
@@0000002E:	jmp        @@00000039
@@00000030:	mov        al, 04h
@@00000032:	call       Error
@@00000037:	xor        eax, eax
@@00000039:	pop        ebx
@@0000003A:	ret
end;

function Equals_I8(Inst: Pointer; const Left: Int64; const Right: Int64): Boolean;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	mov        eax, ebp+10h
@@00000006:	mov        edx, ebp+14h
@@00000009:	cmp        edx, ebp+0Ch
@@0000000C:	jnz        @@00000011
@@0000000E:	cmp        eax, ebp+08h
@@00000011:	setz       al
@@00000014:	pop        ebp
@@00000015:	ret        0010h
end;

function GetHashCode_I8(Inst: Pointer; const Value: Int64): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	lea        eax, ebp+08h
@@00000006:	xor        ecx, ecx
@@00000008:	mov        edx, 00000008h
@@0000000D:	call       BobJenkinsHash
@@00000012:	pop        ebp
@@00000013:	ret        0008h
end;

function Compare_I8(Inst: Pointer; const Left: Int64; const Right: Int64): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	mov        eax, ebp+10h
@@00000006:	mov        edx, ebp+14h
@@00000009:	cmp        edx, ebp+0Ch
@@0000000C:	jnz        @@00000015
@@0000000E:	cmp        eax, ebp+08h
@@00000011:	jnb        @@0000001C
@@00000013:	jmp        @@00000017
@@00000015:	jnl        @@0000001C
@@00000017:	or         eax, 0FFFFFFFFh
@@0000001A:	jmp        @@00000039
@@0000001C:	mov        eax, ebp+10h
@@0000001F:	mov        edx, ebp+14h
@@00000022:	cmp        edx, ebp+0Ch
@@00000025:	jnz        @@0000002E
@@00000027:	cmp        eax, ebp+08h
@@0000002A:	jbe        @@00000037
@@0000002C:	jmp        @@00000030
@@0000002E:	jle        @@00000037
@@00000030:	mov        eax, 00000001h
@@00000035:	jmp        @@00000039
@@00000037:	xor        eax, eax
@@00000039:	pop        ebp
@@0000003A:	ret        0010h
end;

function Compare_U8(Inst: Pointer; const Left: UInt64; const Right: UInt64): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	mov        eax, ebp+10h
@@00000006:	mov        edx, ebp+14h
@@00000009:	cmp        edx, ebp+0Ch
@@0000000C:	jnz        @@00000011
@@0000000E:	cmp        eax, ebp+08h
@@00000011:	jnb        @@00000018
@@00000013:	or         eax, 0FFFFFFFFh
@@00000016:	jmp        @@00000031
@@00000018:	mov        eax, ebp+10h
@@0000001B:	mov        edx, ebp+14h
@@0000001E:	cmp        edx, ebp+0Ch
@@00000021:	jnz        @@00000026
@@00000023:	cmp        eax, ebp+08h
@@00000026:	jbe        @@0000002F
@@00000028:	mov        eax, 00000001h
@@0000002D:	jmp        @@00000031
@@0000002F:	xor        eax, eax
@@00000031:	pop        ebp
@@00000032:	ret        0010h
end;

const
  Comparer_Vtable_I8: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_I8);
  Comparer_Instance_I8: Pointer = @Comparer_Vtable_I8;
  Comparer_Vtable_U8: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_U8);
  Comparer_Instance_U8: Pointer = @Comparer_Vtable_U8;
  EqualityComparer_Vtable_I8: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_I8, @GetHashCode_I8);
  EqualityComparer_Instance_I8: Pointer = @EqualityComparer_Vtable_I8;

function Comparer_Selector_Int64(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	push       ebx
@@00000001:	mov        ebx, eax
@@00000003:	mov        eax, ebx
@@00000005:	call       TypInfo.GetTypeData
@@0000000A:	mov        edx, eax+0Ch
@@0000000D:	mov        eax, eax+08h
@@00000010:	push       edx
@@00000011:	push       eax
@@00000012:	mov        eax, ebx
@@00000014:	call       TypInfo.GetTypeData
@@00000019:	mov        edx, eax+04h
@@0000001C:	mov        eax, eax
@@0000001E:	cmp        edx, esp+04h
@@00000022:	jnz        @@0000002D
@@00000024:	cmp        eax, esp
@@00000027:	pop        edx
@@00000028:	pop        eax
@@00000029:	jnb        @@00000038
@@0000002B:	jmp        @@00000031
@@0000002D:	pop        edx
@@0000002E:	pop        eax
@@0000002F:	jnl        @@00000038
@@00000031:	mov        eax, offset Comparer_Instance_I8
@@00000036:	pop        ebx
@@00000037:	ret
@@00000038:	mov        eax, offset Comparer_Instance_U8
@@0000003D:	pop        ebx
@@0000003E:	ret
end;

function Compare_R4(Inst: Pointer; const Left: Single; const Right: Single): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fld        ebp+0Ch
@@00000006:	fcomp      ebp+08h
@@00000009:	fwait
@@0000000A:	fnstsw     ax
@@0000000C:	sahf
@@0000000D:	jnb        @@00000014
@@0000000F:	or         eax, 0FFFFFFFFh
@@00000012:	jmp        @@00000029
@@00000014:	fld        ebp+0Ch
@@00000017:	fcomp      ebp+08h
@@0000001A:	fwait
@@0000001B:	fnstsw     ax
@@0000001D:	sahf
@@0000001E:	jbe        @@00000027
@@00000020:	mov        eax, 00000001h
@@00000025:	jmp        @@00000029
@@00000027:	xor        eax, eax
@@00000029:	pop        ebp
@@0000002A:	ret        0008h
end;

function Equals_R4(Inst: Pointer; const Left: Single; const Right: Single): Boolean;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fld        ebp+0Ch
@@00000006:	fcomp      ebp+08h
@@00000009:	fwait
@@0000000A:	fnstsw     ax
@@0000000C:	sahf
@@0000000D:	setz       al
@@00000010:	pop        ebp
@@00000011:	ret        0008h
end;

function GetHashCode_R4(Inst: Pointer; const Value: Single): Integer;
var
  m: Extended;
  e: Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	add        esp, 0FFFFFFECh
@@00000006:	fld        ebp+08h
@@00000009:	add        esp, 0FFFFFFF4h
@@0000000C:	fstp       esp
@@0000000F:	fwait
@@00000010:	lea        edx, ebp-14h
@@00000013:	lea        eax, ebp-10h
@@00000016:	call       Math.Frexp
@@0000001B:	fld        ebp-10h
@@0000001E:	fcomp      GetHashCode_R4
@@00000024:	fwait
@@00000025:	fnstsw     ax
@@00000027:	sahf
@@00000028:	jnz        @@00000033
@@0000002A:	fld        ebp-10h
@@0000002D:	fabs
@@0000002F:	fstp       ebp-10h
@@00000032:	fwait
@@00000033:	lea        eax, ebp-10h
@@00000036:	xor        ecx, ecx
@@00000038:	mov        edx, 0000000Ah
@@0000003D:	call       BobJenkinsHash
@@00000042:	lea        edx, ebp-14h
@@00000045:	mov        ecx, eax
@@00000047:	mov        eax, 00000004h
@@0000004C:	xchg       edx, eax
@@0000004D:	call       BobJenkinsHash
@@00000052:	mov        esp, ebp
@@00000054:	pop        ebp
@@00000055:	ret        0004h
@@00000058:	db         00h
@@00000059:	db         00h
@@0000005A:	db         00h
@@0000005B:	db         00h
end;

const
  Comparer_Vtable_R4: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_R4);
  Comparer_Instance_R4: Pointer = @Comparer_Vtable_R4;
  EqualityComparer_Vtable_R4: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_R4, @GetHashCode_R4);
  EqualityComparer_Instance_R4: Pointer = @EqualityComparer_Vtable_R4;

function Compare_R8(Inst: Pointer; const Left: Double; const Right: Double): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fld        ebp+10h
@@00000006:	fcomp      ebp+08h
@@00000009:	fwait
@@0000000A:	fnstsw     ax
@@0000000C:	sahf
@@0000000D:	jnb        @@00000014
@@0000000F:	or         eax, 0FFFFFFFFh
@@00000012:	jmp        @@00000029
@@00000014:	fld        ebp+10h
@@00000017:	fcomp      ebp+08h
@@0000001A:	fwait
@@0000001B:	fnstsw     ax
@@0000001D:	sahf
@@0000001E:	jbe        @@00000027
@@00000020:	mov        eax, 00000001h
@@00000025:	jmp        @@00000029
@@00000027:	xor        eax, eax
@@00000029:	pop        ebp
@@0000002A:	ret        0010h
end;

function Equals_R8(Inst: Pointer; const Left: Double; const Right: Double): Boolean;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fld        ebp+10h
@@00000006:	fcomp      ebp+08h
@@00000009:	fwait
@@0000000A:	fnstsw     ax
@@0000000C:	sahf
@@0000000D:	setz       al
@@00000010:	pop        ebp
@@00000011:	ret        0010h
end;

function GetHashCode_R8(Inst: Pointer; const Value: Double): Integer;
var
  m: Extended;
  e: Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	add        esp, 0FFFFFFECh
@@00000006:	fld        ebp+08h
@@00000009:	add        esp, 0FFFFFFF4h
@@0000000C:	fstp       esp
@@0000000F:	fwait
@@00000010:	lea        edx, ebp-14h
@@00000013:	lea        eax, ebp-10h
@@00000016:	call       Math.Frexp
@@0000001B:	fld        ebp-10h
@@0000001E:	fcomp      GetHashCode_R8
@@00000024:	fwait
@@00000025:	fnstsw     ax
@@00000027:	sahf
@@00000028:	jnz        @@00000033
@@0000002A:	fld        ebp-10h
@@0000002D:	fabs
@@0000002F:	fstp       ebp-10h
@@00000032:	fwait
@@00000033:	lea        eax, ebp-10h
@@00000036:	xor        ecx, ecx
@@00000038:	mov        edx, 0000000Ah
@@0000003D:	call       BobJenkinsHash
@@00000042:	lea        edx, ebp-14h
@@00000045:	mov        ecx, eax
@@00000047:	mov        eax, 00000004h
@@0000004C:	xchg       edx, eax
@@0000004D:	call       BobJenkinsHash
@@00000052:	mov        esp, ebp
@@00000054:	pop        ebp
@@00000055:	ret        0008h
@@00000058:	db         00h
@@00000059:	db         00h
@@0000005A:	db         00h
@@0000005B:	db         00h
end;

const
  Comparer_Vtable_R8: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_R8);
  Comparer_Instance_R8: Pointer = @Comparer_Vtable_R8;
  EqualityComparer_Vtable_R8: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_R8, @GetHashCode_R8);
  EqualityComparer_Instance_R8: Pointer = @EqualityComparer_Vtable_R8;

function Compare_R10(Inst: Pointer; const Left: Extended; const Right: Extended): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fld        ebp+14h
@@00000006:	fld        ebp+08h
@@00000009:	fcompp
@@0000000B:	fwait
@@0000000C:	fnstsw     ax
@@0000000E:	sahf
@@0000000F:	jbe        @@00000016
@@00000011:	or         eax, 0FFFFFFFFh
@@00000014:	jmp        @@0000002D
@@00000016:	fld        ebp+14h
@@00000019:	fld        ebp+08h
@@0000001C:	fcompp
@@0000001E:	fwait
@@0000001F:	fnstsw     ax
@@00000021:	sahf
@@00000022:	jnb        @@0000002B
@@00000024:	mov        eax, 00000001h
@@00000029:	jmp        @@0000002D
@@0000002B:	xor        eax, eax
@@0000002D:	pop        ebp
@@0000002E:	ret        0018h
end;

function Equals_R10(Inst: Pointer; const Left: Extended; const Right: Extended): Boolean;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fld        ebp+14h
@@00000006:	fld        ebp+08h
@@00000009:	fcompp
@@0000000B:	fwait
@@0000000C:	fnstsw     ax
@@0000000E:	sahf
@@0000000F:	setz       al
@@00000012:	pop        ebp
@@00000013:	ret        0018h
end;

function GetHashCode_R10(Inst: Pointer; const Value: Extended): Integer;
var
  m: Extended;
  e: Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	add        esp, 0FFFFFFECh
@@00000006:	movzx      eax, ebp+10h
@@0000000A:	push       eax
@@0000000B:	push       ebp+0Ch
@@0000000E:	push       ebp+08h
@@00000011:	lea        edx, ebp-14h
@@00000014:	lea        eax, ebp-10h
@@00000017:	call       Math.Frexp
@@0000001C:	fld        ebp-10h
@@0000001F:	fcomp      GetHashCode_R10
@@00000025:	fwait
@@00000026:	fnstsw     ax
@@00000028:	sahf
@@00000029:	jnz        @@00000034
@@0000002B:	fld        ebp-10h
@@0000002E:	fabs
@@00000030:	fstp       ebp-10h
@@00000033:	fwait
@@00000034:	lea        eax, ebp-10h
@@00000037:	xor        ecx, ecx
@@00000039:	mov        edx, 0000000Ah
@@0000003E:	call       BobJenkinsHash
@@00000043:	lea        edx, ebp-14h
@@00000046:	mov        ecx, eax
@@00000048:	mov        eax, 00000004h
@@0000004D:	xchg       edx, eax
@@0000004E:	call       BobJenkinsHash
@@00000053:	mov        esp, ebp
@@00000055:	pop        ebp
@@00000056:	ret        000Ch
@@00000059:	db         00h
@@0000005A:	db         00h
@@0000005B:	db         00h
@@0000005C:	db         00h
@@0000005D:	db         00h
@@0000005E:	db         00h
@@0000005F:	db         00h
end;

const
  Comparer_Vtable_R10: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_R10);
  Comparer_Instance_R10: Pointer = @Comparer_Vtable_R10;
  EqualityComparer_Vtable_R10: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_R10, @GetHashCode_R10);
  EqualityComparer_Instance_R10: Pointer = @EqualityComparer_Vtable_R10;

function Compare_RI8(Inst: Pointer; const Left: Comp; const Right: Comp): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fild       ebp+10h
@@00000006:	fild       ebp+08h
@@00000009:	fcompp
@@0000000B:	fwait
@@0000000C:	fnstsw     ax
@@0000000E:	sahf
@@0000000F:	jbe        @@00000016
@@00000011:	or         eax, 0FFFFFFFFh
@@00000014:	jmp        @@0000002D
@@00000016:	fild       ebp+10h
@@00000019:	fild       ebp+08h
@@0000001C:	fcompp
@@0000001E:	fwait
@@0000001F:	fnstsw     ax
@@00000021:	sahf
@@00000022:	jnb        @@0000002B
@@00000024:	mov        eax, 00000001h
@@00000029:	jmp        @@0000002D
@@0000002B:	xor        eax, eax
@@0000002D:	pop        ebp
@@0000002E:	ret        0010h
end;

function Equals_RI8(Inst: Pointer; const Left: Comp; const Right: Comp): Boolean;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fild       ebp+10h
@@00000006:	fild       ebp+08h
@@00000009:	fcompp
@@0000000B:	fwait
@@0000000C:	fnstsw     ax
@@0000000E:	sahf
@@0000000F:	setz       al
@@00000012:	pop        ebp
@@00000013:	ret        0010h
end;

function GetHashCode_RI8(Inst: Pointer; const Value: Comp): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	lea        eax, ebp+08h
@@00000006:	xor        ecx, ecx
@@00000008:	mov        edx, 00000008h
@@0000000D:	call       BobJenkinsHash
@@00000012:	pop        ebp
@@00000013:	ret        0008h
end;

const
  Comparer_Vtable_RI8: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_RI8);
  Comparer_Instance_RI8: Pointer = @Comparer_Vtable_RI8;
  EqualityComparer_Vtable_RI8: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_RI8, @GetHashCode_RI8);
  EqualityComparer_Instance_RI8: Pointer = @EqualityComparer_Vtable_RI8;

function Compare_RC8(Inst: Pointer; const Left: Currency; const Right: Currency): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fild       ebp+10h
@@00000006:	fild       ebp+08h
@@00000009:	fcompp
@@0000000B:	fwait
@@0000000C:	fnstsw     ax
@@0000000E:	sahf
@@0000000F:	jbe        @@00000016
@@00000011:	or         eax, 0FFFFFFFFh
@@00000014:	jmp        @@0000002D
@@00000016:	fild       ebp+10h
@@00000019:	fild       ebp+08h
@@0000001C:	fcompp
@@0000001E:	fwait
@@0000001F:	fnstsw     ax
@@00000021:	sahf
@@00000022:	jnb        @@0000002B
@@00000024:	mov        eax, 00000001h
@@00000029:	jmp        @@0000002D
@@0000002B:	xor        eax, eax
@@0000002D:	pop        ebp
@@0000002E:	ret        0010h
end;

function Equals_RC8(Inst: Pointer; const Left: Currency; const Right: Currency): Boolean;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	fild       ebp+10h
@@00000006:	fild       ebp+08h
@@00000009:	fcompp
@@0000000B:	fwait
@@0000000C:	fnstsw     ax
@@0000000E:	sahf
@@0000000F:	setz       al
@@00000012:	pop        ebp
@@00000013:	ret        0010h
end;

function GetHashCode_RC8(Inst: Pointer; const Value: Currency): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	lea        eax, ebp+08h
@@00000006:	xor        ecx, ecx
@@00000008:	mov        edx, 00000008h
@@0000000D:	call       BobJenkinsHash
@@00000012:	pop        ebp
@@00000013:	ret        0008h
end;

const
  Comparer_Vtable_RC8: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_RC8);
  Comparer_Instance_RC8: Pointer = @Comparer_Vtable_RC8;
  EqualityComparer_Vtable_RC8: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_RC8, @GetHashCode_RC8);
  EqualityComparer_Instance_RC8: Pointer = @EqualityComparer_Vtable_RC8;

function Comparer_Selector_Float(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	push       ebx
@@00000001:	mov        ebx, eax
@@00000003:	mov        eax, ebx
@@00000005:	call       TypInfo.GetTypeData
@@0000000A:	movzx      eax, eax
@@0000000D:	cmp        eax, 00000004h
@@00000010:	jnbe       @@00000050
@@00000012:	jmp        Comparer_Selector_Float
@@00000019:	sub        eax, offset @@34000000
@@0000001E:	add        eax, al
@@00000020:	add        Comparer_Selector_Float, bh
@@00000022:	add        eax, al
@@00000024:	add        Comparer_Selector_Float, al
@@00000027:	add        eax, al
@@00000029:	dec        ecx
@@0000002A:	add        eax, al
@@0000002C:	add        Comparer_Instance_R4, bh
@@00000032:	jmp        @@00000059
@@00000034:	mov        eax, offset Comparer_Instance_R8
@@00000039:	jmp        @@00000059
@@0000003B:	mov        eax, offset Comparer_Instance_R10
@@00000040:	jmp        @@00000059
@@00000042:	mov        eax, offset Comparer_Instance_RI8
@@00000047:	jmp        @@00000059
@@00000049:	mov        eax, offset Comparer_Instance_RC8
@@0000004E:	jmp        @@00000059
@@00000050:	mov        al, 04h
@@00000052:	call       Error
@@00000057:	xor        eax, eax
@@00000059:	pop        ebx
@@0000005A:	ret
end;

function EqualityComparer_Selector_Float(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	push       ebx
@@00000001:	mov        ebx, eax
@@00000003:	mov        eax, ebx
@@00000005:	call       TypInfo.GetTypeData
@@0000000A:	movzx      eax, eax
@@0000000D:	cmp        eax, 00000004h
@@00000010:	jnbe       @@00000050
@@00000012:	jmp        EqualityComparer_Selector_Float
@@00000019:	sub        eax, offset @@34000000
@@0000001E:	add        eax, al
@@00000020:	add        EqualityComparer_Selector_Float, bh
@@00000022:	add        eax, al
@@00000024:	add        EqualityComparer_Selector_Float, al
@@00000027:	add        eax, al
@@00000029:	dec        ecx
@@0000002A:	add        eax, al
@@0000002C:	add        EqualityComparer_Instance_R4, bh
@@00000032:	jmp        @@00000059
@@00000034:	mov        eax, offset EqualityComparer_Instance_R8
@@00000039:	jmp        @@00000059
@@0000003B:	mov        eax, offset EqualityComparer_Instance_R10
@@00000040:	jmp        @@00000059
@@00000042:	mov        eax, offset EqualityComparer_Instance_RI8
@@00000047:	jmp        @@00000059
@@00000049:	mov        eax, offset EqualityComparer_Instance_RC8
@@0000004E:	jmp        @@00000059
@@00000050:	mov        al, 04h
@@00000052:	call       Error
@@00000057:	xor        eax, eax
@@00000059:	pop        ebx
@@0000005A:	ret
end;

function BinaryCompare(const Left: Pointer; const Right: Pointer; Size: Integer): Integer;
var
  pl: PByte;
  pr: PByte;
  len: Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        ebx, eax
@@00000004:	test       ecx, ecx
@@00000006:	jle        @@0000001B
@@00000008:	movzx      eax, ebx
@@0000000B:	movzx      esi, edx
@@0000000E:	sub        eax, esi
@@00000010:	test       eax, eax
@@00000012:	jnz        @@0000001D
@@00000014:	dec        ecx
@@00000015:	inc        ebx
@@00000016:	inc        edx
@@00000017:	test       ecx, ecx
@@00000019:	jnle       @@00000008
@@0000001B:	xor        eax, eax
@@0000001D:	pop        esi
@@0000001E:	pop        ebx
@@0000001F:	ret
end;

function Compare_Binary(Inst: PSimpleInstance; const Left; const Right): Integer;
asm
@@00000000:	mov        eax, eax+08h
@@00000003:	xchg       edx, eax
@@00000004:	xchg       edx, ecx
@@00000006:	call       BinaryCompare
@@0000000B:	ret
end;

function Equals_Binary(Inst: PSimpleInstance; const Left; const Right): Boolean;
asm
@@00000000:	mov        eax, eax+08h
@@00000003:	xchg       edx, eax
@@00000004:	xchg       edx, ecx
@@00000006:	call       SysUtils.CompareMem
@@0000000B:	ret
end;

function GetHashCode_Binary(Inst: PSimpleInstance; const Value): Integer;
asm
@@00000000:	xor        ecx, ecx
@@00000002:	mov        eax, eax+08h
@@00000005:	xchg       edx, eax
@@00000006:	call       BobJenkinsHash
@@0000000B:	ret
end;

const
  Comparer_Vtable_Binary: array [0 .. 3] of Pointer = (@NopQueryInterface, @MemAddref, @MemRelease, @Compare_Binary);
  EqualityComparer_Vtable_Binary: array [0 .. 4] of Pointer = (@NopQueryInterface, @MemAddref, @MemRelease, @Equals_Binary, @GetHashCode_Binary);

function Comparer_Selector_Binary(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	mov        eax, edx
@@00000002:	dec        eax
@@00000003:	jz         @@0000000F
@@00000005:	dec        eax
@@00000006:	jz         @@00000015
@@00000008:	sub        eax, 00000002h
@@0000000B:	jz         @@0000001B
@@0000000D:	jmp        @@00000021
@@0000000F:	mov        eax, offset Comparer_Instance_U1
@@00000014:	ret
@@00000015:	mov        eax, offset Comparer_Instance_U2
@@0000001A:	ret
@@0000001B:	mov        eax, offset Comparer_Instance_U4
@@00000020:	ret
@@00000021:	mov        eax, offset Comparer_Vtable_Binary
@@00000026:	call       MakeInstance
@@0000002B:	ret
end;

function EqualityComparer_Selector_Binary(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	mov        eax, edx
@@00000002:	dec        eax
@@00000003:	jz         @@0000000F
@@00000005:	dec        eax
@@00000006:	jz         @@00000015
@@00000008:	sub        eax, 00000002h
@@0000000B:	jz         @@0000001B
@@0000000D:	jmp        @@00000021
@@0000000F:	mov        eax, offset EqualityComparer_Instance_I1
@@00000014:	ret
@@00000015:	mov        eax, offset EqualityComparer_Instance_I2
@@0000001A:	ret
@@0000001B:	mov        eax, offset EqualityComparer_Instance_I4
@@00000020:	ret
@@00000021:	mov        eax, offset EqualityComparer_Vtable_Binary
@@00000026:	call       MakeInstance
@@0000002B:	ret
end;

function Equals_Class(Inst: PSimpleInstance; Left: TObject; Right: TObject): Boolean;
asm
@@00000000:	test       edx, edx
@@00000002:	jnz        @@0000000A
@@00000004:	test       ecx, ecx
@@00000006:	setz       al
@@00000009:	ret
@@0000000A:	mov        eax, edx
@@0000000C:	mov        edx, ecx
@@0000000E:	mov        ecx, eax
@@00000010:	call       ecx-2Ch
@@00000013:	ret
end;

function GetHashCode_Class(Inst: PSimpleInstance; Value: TObject): Integer;
asm
@@00000000:	test       edx, edx
@@00000002:	jnz        @@0000000A
@@00000004:	mov        eax, 0000002Ah
@@00000009:	ret
@@0000000A:	mov        eax, edx
@@0000000C:	mov        edx, eax
@@0000000E:	call       edx-28h
@@00000011:	ret
end;

function DynLen(Arr: Pointer): LongInt;
asm
@@00000000:	test       eax, eax
@@00000002:	jnz        @@00000007
@@00000004:	xor        eax, eax
@@00000006:	ret
@@00000007:	sub        eax, 00000004h
@@0000000A:	mov        eax, eax
@@0000000C:	ret
end;

function Compare_DynArray(Inst: PSimpleInstance; Left: Pointer; Right: Pointer): Integer;
var
  len: Integer;
  lenDiff: Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	push       ecx
@@00000003:	mov        esp, eax
@@00000006:	test       edx, edx
@@00000008:	jnz        @@0000000E
@@0000000A:	xor        eax, eax
@@0000000C:	jmp        @@00000015
@@0000000E:	mov        eax, edx
@@00000010:	sub        eax, 00000004h
@@00000013:	mov        eax, eax
@@00000015:	mov        esi, eax
@@00000017:	test       ecx, ecx
@@00000019:	jnz        @@0000001F
@@0000001B:	xor        eax, eax
@@0000001D:	jmp        @@00000026
@@0000001F:	mov        eax, ecx
@@00000021:	sub        eax, 00000004h
@@00000024:	mov        eax, eax
@@00000026:	mov        ebx, esi
@@00000028:	sub        ebx, eax
@@0000002A:	test       ebx, ebx
@@0000002C:	jnl        @@00000030
@@0000002E:	add        esi, ebx
@@00000030:	mov        eax, esp
@@00000033:	mov        eax, eax+08h
@@00000036:	imul       eax, esi
@@00000039:	xchg       ecx, eax
@@0000003A:	xchg       edx, eax
@@0000003B:	call       BinaryCompare
@@00000040:	test       eax, eax
@@00000042:	jnz        @@00000046
@@00000044:	mov        eax, ebx
@@00000046:	pop        edx
@@00000047:	pop        esi
@@00000048:	pop        ebx
@@00000049:	ret
end;

function Equals_DynArray(Inst: PSimpleInstance; Left: Pointer; Right: Pointer): Boolean;
var
  lenL: LongInt;
  lenR: LongInt;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	push       edi
@@00000003:	test       edx, edx
@@00000005:	jnz        @@0000000B
@@00000007:	xor        ebx, ebx
@@00000009:	jmp        @@00000012
@@0000000B:	mov        ebx, edx
@@0000000D:	sub        ebx, 00000004h
@@00000010:	mov        ebx, ebx
@@00000012:	mov        esi, ebx
@@00000014:	test       ecx, ecx
@@00000016:	jnz        @@0000001C
@@00000018:	xor        ebx, ebx
@@0000001A:	jmp        @@00000023
@@0000001C:	mov        ebx, ecx
@@0000001E:	sub        ebx, 00000004h
@@00000021:	mov        ebx, ebx
@@00000023:	mov        edi, ebx
@@00000025:	cmp        edi, esi
@@00000027:	jz         @@0000002D
@@00000029:	xor        eax, eax
@@0000002B:	jmp        @@0000003A
@@0000002D:	mov        eax, eax+08h
@@00000030:	imul       eax, esi
@@00000033:	xchg       ecx, eax
@@00000034:	xchg       edx, eax
@@00000035:	call       SysUtils.CompareMem
@@0000003A:	pop        edi
@@0000003B:	pop        esi
@@0000003C:	pop        ebx
@@0000003D:	ret
end;

function GetHashCode_DynArray(Inst: PSimpleInstance; Value: Pointer): Integer;
asm
@@00000000:	test       edx, edx
@@00000002:	jnz        @@00000008
@@00000004:	xor        ecx, ecx
@@00000006:	jmp        @@0000000F
@@00000008:	mov        ecx, edx
@@0000000A:	sub        ecx, 00000004h
@@0000000D:	mov        ecx, ecx
@@0000000F:	mov        eax, eax+08h
@@00000012:	imul       eax, ecx
@@00000015:	xor        ecx, ecx
@@00000017:	xchg       edx, eax
@@00000018:	call       BobJenkinsHash
@@0000001D:	ret
end;

const
  Comparer_Vtable_DynArray: array [0 .. 3] of Pointer = (@NopQueryInterface, @MemAddref, @MemRelease, @Compare_DynArray);
  EqualityComparer_Vtable_DynArray: array [0 .. 4] of Pointer = (@NopQueryInterface, @MemAddref, @MemRelease, @Equals_DynArray, @GetHashCode_DynArray);

function Comparer_Selector_DynArray(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	push       ebx
@@00000001:	mov        ebx, eax
@@00000003:	mov        eax, ebx
@@00000005:	call       TypInfo.GetTypeData
@@0000000A:	mov        edx, eax
@@0000000C:	mov        eax, offset Comparer_Vtable_DynArray
@@00000011:	call       MakeInstance
@@00000016:	pop        ebx
@@00000017:	ret
end;

function EqualityComparer_Selector_DynArray(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	push       ebx
@@00000001:	mov        ebx, eax
@@00000003:	mov        eax, ebx
@@00000005:	call       TypInfo.GetTypeData
@@0000000A:	mov        edx, eax
@@0000000C:	mov        eax, offset EqualityComparer_Vtable_DynArray
@@00000011:	call       MakeInstance
@@00000016:	pop        ebx
@@00000017:	ret
end;

type
  TPS1 = string[1];
  TPS2 = string[2];
  TPS3 = string[3];

function Compare_PS1(Inst: PSimpleInstance; const Left: TPS1; const Right: TPS1): Integer;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	push       ecx
@@00000003:	mov        esi, ecx
@@00000005:	lea        edi, esp+02h
@@00000009:	movzx      ecx, esi
@@0000000C:	cmp        cl, 01h
@@0000000F:	jb         @@00000013
@@00000011:	mov        cl, 01h
@@00000013:	mov        edi, cl
@@00000015:	inc        esi
@@00000016:	inc        edi
@@00000017:	rep        movsb
@@00000019:	mov        esi, edx
@@0000001B:	lea        edi, esp
@@0000001E:	movzx      ecx, esi
@@00000021:	cmp        cl, 01h
@@00000024:	jb         @@00000028
@@00000026:	mov        cl, 01h
@@00000028:	mov        edi, cl
@@0000002A:	inc        esi
@@0000002B:	inc        edi
@@0000002C:	rep        movsb
@@0000002E:	mov        eax, esp
@@00000030:	lea        edx, esp+02h
@@00000034:	call       System.@PStrCmp
@@00000039:	jnb        @@00000040
@@0000003B:	or         eax, 0FFFFFFFFh
@@0000003E:	jmp        @@00000056
@@00000040:	mov        eax, esp
@@00000042:	lea        edx, esp+02h
@@00000046:	call       System.@PStrCmp
@@0000004B:	jbe        @@00000054
@@0000004D:	mov        eax, 00000001h
@@00000052:	jmp        @@00000056
@@00000054:	xor        eax, eax
@@00000056:	pop        edx
@@00000057:	pop        edi
@@00000058:	pop        esi
@@00000059:	ret
end;

function Compare_PS2(Inst: PSimpleInstance; const Left: TPS2; const Right: TPS2): Integer;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	add        esp, 0FFFFFFF8h
@@00000005:	mov        esi, ecx
@@00000007:	lea        edi, esp+04h
@@0000000B:	movzx      ecx, esi
@@0000000E:	cmp        cl, 02h
@@00000011:	jb         @@00000015
@@00000013:	mov        cl, 02h
@@00000015:	mov        edi, cl
@@00000017:	inc        esi
@@00000018:	inc        edi
@@00000019:	rep        movsb
@@0000001B:	mov        esi, edx
@@0000001D:	lea        edi, esp
@@00000020:	movzx      ecx, esi
@@00000023:	cmp        cl, 02h
@@00000026:	jb         @@0000002A
@@00000028:	mov        cl, 02h
@@0000002A:	mov        edi, cl
@@0000002C:	inc        esi
@@0000002D:	inc        edi
@@0000002E:	rep        movsb
@@00000030:	mov        eax, esp
@@00000032:	lea        edx, esp+04h
@@00000036:	call       System.@PStrCmp
@@0000003B:	jnb        @@00000042
@@0000003D:	or         eax, 0FFFFFFFFh
@@00000040:	jmp        @@00000058
@@00000042:	mov        eax, esp
@@00000044:	lea        edx, esp+04h
@@00000048:	call       System.@PStrCmp
@@0000004D:	jbe        @@00000056
@@0000004F:	mov        eax, 00000001h
@@00000054:	jmp        @@00000058
@@00000056:	xor        eax, eax
@@00000058:	pop        ecx
@@00000059:	pop        edx
@@0000005A:	pop        edi
@@0000005B:	pop        esi
@@0000005C:	ret
end;

function Compare_PS3(Inst: PSimpleInstance; const Left: TPS3; const Right: TPS3): Integer;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	add        esp, 0FFFFFFF8h
@@00000005:	mov        esi, ecx
@@00000007:	lea        edi, esp+04h
@@0000000B:	movzx      ecx, esi
@@0000000E:	cmp        cl, 03h
@@00000011:	jb         @@00000015
@@00000013:	mov        cl, 03h
@@00000015:	mov        edi, cl
@@00000017:	inc        esi
@@00000018:	inc        edi
@@00000019:	rep        movsb
@@0000001B:	mov        esi, edx
@@0000001D:	lea        edi, esp
@@00000020:	movzx      ecx, esi
@@00000023:	cmp        cl, 03h
@@00000026:	jb         @@0000002A
@@00000028:	mov        cl, 03h
@@0000002A:	mov        edi, cl
@@0000002C:	inc        esi
@@0000002D:	inc        edi
@@0000002E:	rep        movsb
@@00000030:	mov        eax, esp
@@00000032:	lea        edx, esp+04h
@@00000036:	call       System.@PStrCmp
@@0000003B:	jnb        @@00000042
@@0000003D:	or         eax, 0FFFFFFFFh
@@00000040:	jmp        @@00000058
@@00000042:	mov        eax, esp
@@00000044:	lea        edx, esp+04h
@@00000048:	call       System.@PStrCmp
@@0000004D:	jbe        @@00000056
@@0000004F:	mov        eax, 00000001h
@@00000054:	jmp        @@00000058
@@00000056:	xor        eax, eax
@@00000058:	pop        ecx
@@00000059:	pop        edx
@@0000005A:	pop        edi
@@0000005B:	pop        esi
@@0000005C:	ret
end;

function Compare_PSn(Inst: PSimpleInstance; const Left: ShortString; const Right: ShortString): Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, ecx
@@00000004:	mov        ebx, edx
@@00000006:	mov        eax, ebx
@@00000008:	mov        edx, esi
@@0000000A:	call       System.@PStrCmp
@@0000000F:	jnb        @@00000017
@@00000011:	or         eax, 0FFFFFFFFh
@@00000014:	pop        esi
@@00000015:	pop        ebx
@@00000016:	ret
@@00000017:	mov        eax, ebx
@@00000019:	mov        edx, esi
@@0000001B:	call       System.@PStrCmp
@@00000020:	jbe        @@00000029
@@00000022:	mov        eax, 00000001h
@@00000027:	jmp        @@0000002B
@@00000029:	xor        eax, eax
@@0000002B:	pop        esi
@@0000002C:	pop        ebx
@@0000002D:	ret
end;

function Equals_PS1(Inst: PSimpleInstance; const Left: TPS1; const Right: TPS1): Boolean;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	push       ecx
@@00000003:	mov        esi, ecx
@@00000005:	lea        edi, esp+02h
@@00000009:	movzx      ecx, esi
@@0000000C:	cmp        cl, 01h
@@0000000F:	jb         @@00000013
@@00000011:	mov        cl, 01h
@@00000013:	mov        edi, cl
@@00000015:	inc        esi
@@00000016:	inc        edi
@@00000017:	rep        movsb
@@00000019:	mov        esi, edx
@@0000001B:	lea        edi, esp
@@0000001E:	movzx      ecx, esi
@@00000021:	cmp        cl, 01h
@@00000024:	jb         @@00000028
@@00000026:	mov        cl, 01h
@@00000028:	mov        edi, cl
@@0000002A:	inc        esi
@@0000002B:	inc        edi
@@0000002C:	rep        movsb
@@0000002E:	mov        eax, esp
@@00000030:	lea        edx, esp+02h
@@00000034:	movzx      ecx, eax
@@00000037:	inc        ecx
@@00000038:	call       System.@AStrCmp
@@0000003D:	setz       al
@@00000040:	pop        edx
@@00000041:	pop        edi
@@00000042:	pop        esi
@@00000043:	ret
end;

function Equals_PS2(Inst: PSimpleInstance; const Left: TPS2; const Right: TPS2): Boolean;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	add        esp, 0FFFFFFF8h
@@00000005:	mov        esi, ecx
@@00000007:	lea        edi, esp+04h
@@0000000B:	movzx      ecx, esi
@@0000000E:	cmp        cl, 02h
@@00000011:	jb         @@00000015
@@00000013:	mov        cl, 02h
@@00000015:	mov        edi, cl
@@00000017:	inc        esi
@@00000018:	inc        edi
@@00000019:	rep        movsb
@@0000001B:	mov        esi, edx
@@0000001D:	lea        edi, esp
@@00000020:	movzx      ecx, esi
@@00000023:	cmp        cl, 02h
@@00000026:	jb         @@0000002A
@@00000028:	mov        cl, 02h
@@0000002A:	mov        edi, cl
@@0000002C:	inc        esi
@@0000002D:	inc        edi
@@0000002E:	rep        movsb
@@00000030:	mov        eax, esp
@@00000032:	lea        edx, esp+04h
@@00000036:	movzx      ecx, eax
@@00000039:	inc        ecx
@@0000003A:	call       System.@AStrCmp
@@0000003F:	setz       al
@@00000042:	pop        ecx
@@00000043:	pop        edx
@@00000044:	pop        edi
@@00000045:	pop        esi
@@00000046:	ret
end;

function Equals_PS3(Inst: PSimpleInstance; const Left: TPS3; const Right: TPS3): Boolean;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	add        esp, 0FFFFFFF8h
@@00000005:	mov        esi, ecx
@@00000007:	lea        edi, esp+04h
@@0000000B:	movzx      ecx, esi
@@0000000E:	cmp        cl, 03h
@@00000011:	jb         @@00000015
@@00000013:	mov        cl, 03h
@@00000015:	mov        edi, cl
@@00000017:	inc        esi
@@00000018:	inc        edi
@@00000019:	rep        movsb
@@0000001B:	mov        esi, edx
@@0000001D:	lea        edi, esp
@@00000020:	movzx      ecx, esi
@@00000023:	cmp        cl, 03h
@@00000026:	jb         @@0000002A
@@00000028:	mov        cl, 03h
@@0000002A:	mov        edi, cl
@@0000002C:	inc        esi
@@0000002D:	inc        edi
@@0000002E:	rep        movsb
@@00000030:	mov        eax, esp
@@00000032:	lea        edx, esp+04h
@@00000036:	movzx      ecx, eax
@@00000039:	inc        ecx
@@0000003A:	call       System.@AStrCmp
@@0000003F:	setz       al
@@00000042:	pop        ecx
@@00000043:	pop        edx
@@00000044:	pop        edi
@@00000045:	pop        esi
@@00000046:	ret
end;

function Equals_PSn(Inst: PSimpleInstance; const Left: ShortString; const Right: ShortString): Boolean;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, ecx
@@00000004:	mov        ebx, edx
@@00000006:	mov        eax, ebx
@@00000008:	mov        edx, esi
@@0000000A:	movzx      ecx, eax
@@0000000D:	inc        ecx
@@0000000E:	call       System.@AStrCmp
@@00000013:	setz       al
@@00000016:	pop        esi
@@00000017:	pop        ebx
@@00000018:	ret
end;

function GetHashCode_PS1(Inst: PSimpleInstance; const Value: TPS1): Integer;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	push       ecx
@@00000003:	mov        esi, edx
@@00000005:	lea        edi, esp
@@00000008:	movzx      ecx, esi
@@0000000B:	cmp        cl, 01h
@@0000000E:	jb         @@00000012
@@00000010:	mov        cl, 01h
@@00000012:	mov        edi, cl
@@00000014:	inc        esi
@@00000015:	inc        edi
@@00000016:	rep        movsb
@@00000018:	movzx      edx, esp
@@0000001C:	lea        eax, esp+01h
@@00000020:	xor        ecx, ecx
@@00000022:	call       BobJenkinsHash
@@00000027:	pop        edx
@@00000028:	pop        edi
@@00000029:	pop        esi
@@0000002A:	ret
end;

function GetHashCode_PS2(Inst: PSimpleInstance; const Value: TPS2): Integer;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	push       ecx
@@00000003:	mov        esi, edx
@@00000005:	lea        edi, esp
@@00000008:	movzx      ecx, esi
@@0000000B:	cmp        cl, 02h
@@0000000E:	jb         @@00000012
@@00000010:	mov        cl, 02h
@@00000012:	mov        edi, cl
@@00000014:	inc        esi
@@00000015:	inc        edi
@@00000016:	rep        movsb
@@00000018:	movzx      edx, esp
@@0000001C:	lea        eax, esp+01h
@@00000020:	xor        ecx, ecx
@@00000022:	call       BobJenkinsHash
@@00000027:	pop        edx
@@00000028:	pop        edi
@@00000029:	pop        esi
@@0000002A:	ret
end;

function GetHashCode_PS3(Inst: PSimpleInstance; const Value: TPS3): Integer;
asm
@@00000000:	push       esi
@@00000001:	push       edi
@@00000002:	push       ecx
@@00000003:	mov        esi, edx
@@00000005:	lea        edi, esp
@@00000008:	movzx      ecx, esi
@@0000000B:	cmp        cl, 03h
@@0000000E:	jb         @@00000012
@@00000010:	mov        cl, 03h
@@00000012:	mov        edi, cl
@@00000014:	inc        esi
@@00000015:	inc        edi
@@00000016:	rep        movsb
@@00000018:	movzx      edx, esp
@@0000001C:	lea        eax, esp+01h
@@00000020:	xor        ecx, ecx
@@00000022:	call       BobJenkinsHash
@@00000027:	pop        edx
@@00000028:	pop        edi
@@00000029:	pop        esi
@@0000002A:	ret
end;

function GetHashCode_PSn(Inst: PSimpleInstance; const Value: ShortString): Integer;
asm
@@00000000:	lea        eax, edx+01h
@@00000003:	movzx      edx, edx
@@00000006:	xor        ecx, ecx
@@00000008:	call       BobJenkinsHash
@@0000000D:	ret
end;

const
  Comparer_Vtable_PS1: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_PS1);
  Comparer_Instance_PS1: Pointer = @Comparer_Vtable_PS1;
  Comparer_Vtable_PS2: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_PS2);
  Comparer_Instance_PS2: Pointer = @Comparer_Vtable_PS2;
  Comparer_Vtable_PS3: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_PS3);
  Comparer_Instance_PS3: Pointer = @Comparer_Vtable_PS3;
  Comparer_Vtable_PSn: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_PSn);
  Comparer_Instance_PSn: Pointer = @Comparer_Vtable_PSn;
  EqualityComparer_Vtable_PS1: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_PS1, @GetHashCode_PS1);
  EqualityComparer_Instance_PS1: Pointer = @EqualityComparer_Vtable_PS1;
  EqualityComparer_Vtable_PS2: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_PS2, @GetHashCode_PS2);
  EqualityComparer_Instance_PS2: Pointer = @EqualityComparer_Vtable_PS2;
  EqualityComparer_Vtable_PS3: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_PS3, @GetHashCode_PS3);
  EqualityComparer_Instance_PS3: Pointer = @EqualityComparer_Vtable_PS3;
  EqualityComparer_Vtable_PSn: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_PSn, @GetHashCode_PSn);
  EqualityComparer_Instance_PSn: Pointer = @EqualityComparer_Vtable_PSn;

function Comparer_Selector_String(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	sub        edx, 00000002h
@@00000003:	jz         @@0000000D
@@00000005:	dec        edx
@@00000006:	jz         @@00000013
@@00000008:	dec        edx
@@00000009:	jz         @@00000019
@@0000000B:	jmp        @@0000001F
@@0000000D:	mov        eax, offset Comparer_Instance_PS1
@@00000012:	ret
@@00000013:	mov        eax, offset Comparer_Instance_PS2
@@00000018:	ret
@@00000019:	mov        eax, offset Comparer_Instance_PS3
@@0000001E:	ret
@@0000001F:	mov        eax, offset Comparer_Instance_PSn
@@00000024:	ret
end;

function EqualityComparer_Selector_String(info: TypInfo.PTypeInfo; size: Integer): Pointer;
asm
@@00000000:	sub        edx, 00000002h
@@00000003:	jz         @@0000000D
@@00000005:	dec        edx
@@00000006:	jz         @@00000013
@@00000008:	dec        edx
@@00000009:	jz         @@00000019
@@0000000B:	jmp        @@0000001F
@@0000000D:	mov        eax, offset EqualityComparer_Instance_PS1
@@00000012:	ret
@@00000013:	mov        eax, offset EqualityComparer_Instance_PS2
@@00000018:	ret
@@00000019:	mov        eax, offset EqualityComparer_Instance_PS3
@@0000001E:	ret
@@0000001F:	mov        eax, offset EqualityComparer_Instance_PSn
@@00000024:	ret
end;

function Compare_LString(Inst: PSimpleInstance; const Left: AnsiString; const Right: AnsiString): Integer;
asm
@@00000000:	mov        eax, edx
@@00000002:	mov        edx, ecx
@@00000004:	call       AnsiStrings.CompareStr
@@00000009:	ret
end;

function Equals_LString(Inst: PSimpleInstance; const Left: AnsiString; const Right: AnsiString): Boolean;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, ecx
@@00000004:	mov        ebx, edx
@@00000006:	mov        eax, ebx
@@00000008:	mov        edx, esi
@@0000000A:	call       System.@LStrEqual
@@0000000F:	setz       al
@@00000012:	pop        esi
@@00000013:	pop        ebx
@@00000014:	ret
end;

function GetHashCode_LString(Inst: PSimpleInstance; const Value: AnsiString): Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, edx
@@00000004:	mov        ebx, esi
@@00000006:	test       ebx, ebx
@@00000008:	jz         @@0000000F
@@0000000A:	sub        ebx, 00000004h
@@0000000D:	mov        ebx, ebx
@@0000000F:	mov        eax, esi
@@00000011:	call       System.@LStrToPChar
@@00000016:	mov        edx, ebx
@@00000018:	xor        ecx, ecx
@@0000001A:	call       BobJenkinsHash
@@0000001F:	pop        esi
@@00000020:	pop        ebx
@@00000021:	ret
end;

function Compare_UString(Inst: PSimpleInstance; const Left: UnicodeString; const Right: UnicodeString): Integer;
asm
@@00000000:	mov        eax, edx
@@00000002:	mov        edx, ecx
@@00000004:	call       SysUtils.CompareStr
@@00000009:	ret
end;

function Equals_UString(Inst: PSimpleInstance; const Left: UnicodeString; const Right: UnicodeString): Boolean;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, ecx
@@00000004:	mov        ebx, edx
@@00000006:	mov        eax, ebx
@@00000008:	mov        edx, esi
@@0000000A:	call       System.@UStrEqual
@@0000000F:	setz       al
@@00000012:	pop        esi
@@00000013:	pop        ebx
@@00000014:	ret
end;

function GetHashCode_UString(Inst: PSimpleInstance; const Value: UnicodeString): Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, edx
@@00000004:	mov        ebx, esi
@@00000006:	test       ebx, ebx
@@00000008:	jz         @@0000000F
@@0000000A:	sub        ebx, 00000004h
@@0000000D:	mov        ebx, ebx
@@0000000F:	mov        eax, esi
@@00000011:	call       System.@UStrToPWChar
@@00000016:	mov        edx, ebx
@@00000018:	add        edx, edx
@@0000001A:	xor        ecx, ecx
@@0000001C:	call       BobJenkinsHash
@@00000021:	pop        esi
@@00000022:	pop        ebx
@@00000023:	ret
end;

type
  TMethodPointer = procedure of object;

function Compare_Method(Inst: PSimpleInstance; const Left: TMethodPointer; const Right: TMethodPointer): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	mov        eax, ebp+10h
@@00000006:	mov        edx, eax+04h
@@00000009:	mov        eax, eax
@@0000000B:	mov        ecx, ebp+08h
@@0000000E:	cmp        edx, ecx+04h
@@00000011:	jnz        @@00000019
@@00000013:	cmp        eax, ecx
@@00000015:	jnb        @@00000020
@@00000017:	jmp        @@0000001B
@@00000019:	jnl        @@00000020
@@0000001B:	or         eax, 0FFFFFFFFh
@@0000001E:	jmp        @@00000041
@@00000020:	mov        eax, ebp+10h
@@00000023:	mov        edx, eax+04h
@@00000026:	mov        eax, eax
@@00000028:	mov        ecx, ebp+08h
@@0000002B:	cmp        edx, ecx+04h
@@0000002E:	jnz        @@00000036
@@00000030:	cmp        eax, ecx
@@00000032:	jbe        @@0000003F
@@00000034:	jmp        @@00000038
@@00000036:	jle        @@0000003F
@@00000038:	mov        eax, 00000001h
@@0000003D:	jmp        @@00000041
@@0000003F:	xor        eax, eax
@@00000041:	pop        ebp
@@00000042:	ret        0010h
end;

function Equals_Method(Inst: PSimpleInstance; const Left: TMethodPointer; const Right: TMethodPointer): Boolean;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	mov        eax, ebp+10h
@@00000006:	cmp        eax, ebp+08h
@@00000009:	jnz        @@00000013
@@0000000B:	mov        eax, ebp+14h
@@0000000E:	cmp        eax, ebp+0Ch
@@00000011:	jz         @@00000017
@@00000013:	xor        eax, eax
@@00000015:	jmp        @@00000019
@@00000017:	mov        al, 01h
@@00000019:	pop        ebp
@@0000001A:	ret        0010h
end;

function GetHashCode_Method(Inst: PSimpleInstance; const Value: TMethodPointer): Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	lea        eax, ebp+08h
@@00000006:	xor        ecx, ecx
@@00000008:	xor        edx, edx
@@0000000A:	call       BobJenkinsHash
@@0000000F:	pop        ebp
@@00000010:	ret        0008h
end;

function Compare_WString(Inst: PSimpleInstance; const Left: WideString; const Right: WideString): Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, ecx
@@00000004:	mov        ebx, edx
@@00000006:	mov        eax, ebx
@@00000008:	mov        edx, esi
@@0000000A:	call       System.@WStrCmp
@@0000000F:	jnb        @@00000017
@@00000011:	or         eax, 0FFFFFFFFh
@@00000014:	pop        esi
@@00000015:	pop        ebx
@@00000016:	ret
@@00000017:	mov        eax, ebx
@@00000019:	mov        edx, esi
@@0000001B:	call       System.@WStrCmp
@@00000020:	jbe        @@00000029
@@00000022:	mov        eax, 00000001h
@@00000027:	jmp        @@0000002B
@@00000029:	xor        eax, eax
@@0000002B:	pop        esi
@@0000002C:	pop        ebx
@@0000002D:	ret
end;

function Equals_WString(Inst: PSimpleInstance; const Left: WideString; const Right: WideString): Boolean;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, ecx
@@00000004:	mov        ebx, edx
@@00000006:	mov        eax, ebx
@@00000008:	mov        edx, esi
@@0000000A:	call       System.@WStrEqual
@@0000000F:	setz       al
@@00000012:	pop        esi
@@00000013:	pop        ebx
@@00000014:	ret
end;

function GetHashCode_WString(Inst: PSimpleInstance; const Value: WideString): Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, edx
@@00000004:	mov        ebx, esi
@@00000006:	test       ebx, ebx
@@00000008:	jz         @@00000013
@@0000000A:	sub        ebx, 00000004h
@@0000000D:	mov        eax, ebx
@@0000000F:	shr        eax, 01h
@@00000011:	mov        ebx, eax
@@00000013:	mov        eax, esi
@@00000015:	call       System.@WStrToPWChar
@@0000001A:	mov        edx, ebx
@@0000001C:	add        edx, edx
@@0000001E:	xor        ecx, ecx
@@00000020:	call       BobJenkinsHash
@@00000025:	pop        esi
@@00000026:	pop        ebx
@@00000027:	ret
end;

function Compare_Variant(Inst: PSimpleInstance; Left: Pointer; Right: Pointer): Integer;
var
  l: UnicodeString;
  r: UnicodeString;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	add        esp, 0FFFFFFF0h
@@00000006:	push       ebx
@@00000007:	push       esi
@@00000008:	push       edi
@@00000009:	xor        ebx, ebx
@@0000000B:	mov        ebp-04h, ebx
@@0000000E:	mov        ebp-08h, ebx
@@00000011:	mov        ebp-10h, ecx
@@00000014:	mov        ebp-0Ch, edx
// try begin
@@00000017:	xor        eax, eax
@@00000019:	push       ebp
@@0000001A:	push       00000099h
@@0000001F:	push       eax
@@00000022:	mov        eax, esp
// try end
// try begin
@@00000025:	xor        eax, eax
@@00000027:	push       ebp
@@00000028:	push       00000062h
@@0000002D:	push       eax
@@00000030:	mov        eax, esp
// try end
@@00000033:	lea        eax, ebp-04h
@@00000036:	mov        edx, ebp-0Ch
@@00000039:	call       Variants.@VarToUStr
@@0000003E:	lea        eax, ebp-08h
@@00000041:	mov        edx, ebp-10h
@@00000044:	call       Variants.@VarToUStr
@@00000049:	mov        ecx, ebp-08h
@@0000004C:	mov        edx, ebp-04h
@@0000004F:	xor        eax, eax
@@00000051:	call       Compare_UString
@@00000056:	mov        ebx, eax
// except begin
@@00000058:	xor        eax, eax
@@0000005A:	pop        edx
@@0000005B:	pop        ecx
@@0000005C:	pop        ecx
@@0000005D:	mov        eax, edx
@@00000060:	jmp        @@0000007E
@@00000062:	jmp        System.@HandleAnyException
// except end
// except processing begin
@@00000067:	mov        ecx, 00000010h
@@0000006C:	mov        edx, ebp-10h
@@0000006F:	mov        eax, ebp-0Ch
@@00000072:	call       BinaryCompare
@@00000077:	mov        ebx, eax
@@00000079:	call       System.@DoneExcept
// except processing end
// finally start begin
@@0000007E:	xor        eax, eax
@@00000080:	pop        edx
@@00000081:	pop        ecx
@@00000082:	pop        ecx
@@00000083:	mov        eax, edx
@@00000086:	push       000000A0h
// finally start end
// finally processing begin
@@0000008B:	lea        eax, ebp-08h
@@0000008E:	mov        edx, 00000002h
@@00000093:	call       System.@UStrArrayClr
// finally processing end
// finally stop begin
@@00000098:	ret
@@00000099:	jmp        System.@HandleFinally
@@0000009E:	jmp        @@0000008B
// finally stop end
// try finally block end
@@000000A0:	mov        eax, ebx
@@000000A2:	pop        edi
@@000000A3:	pop        esi
@@000000A4:	pop        ebx
@@000000A5:	mov        esp, ebp
@@000000A7:	pop        ebp
@@000000A8:	ret
end;

function Equals_Variant(Inst: PSimpleInstance; Left: Pointer; Right: Pointer): Boolean;
var
  l: UnicodeString;
  r: UnicodeString;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	add        esp, 0FFFFFFF0h
@@00000006:	push       ebx
@@00000007:	push       esi
@@00000008:	push       edi
@@00000009:	xor        ebx, ebx
@@0000000B:	mov        ebp-04h, ebx
@@0000000E:	mov        ebp-08h, ebx
@@00000011:	mov        ebp-10h, ecx
@@00000014:	mov        ebp-0Ch, edx
// try begin
@@00000017:	xor        eax, eax
@@00000019:	push       ebp
@@0000001A:	push       00000099h
@@0000001F:	push       eax
@@00000022:	mov        eax, esp
// try end
// try begin
@@00000025:	xor        eax, eax
@@00000027:	push       ebp
@@00000028:	push       00000062h
@@0000002D:	push       eax
@@00000030:	mov        eax, esp
// try end
@@00000033:	lea        eax, ebp-04h
@@00000036:	mov        edx, ebp-0Ch
@@00000039:	call       Variants.@VarToUStr
@@0000003E:	lea        eax, ebp-08h
@@00000041:	mov        edx, ebp-10h
@@00000044:	call       Variants.@VarToUStr
@@00000049:	mov        ecx, ebp-08h
@@0000004C:	mov        edx, ebp-04h
@@0000004F:	xor        eax, eax
@@00000051:	call       Equals_UString
@@00000056:	mov        ebx, eax
// except begin
@@00000058:	xor        eax, eax
@@0000005A:	pop        edx
@@0000005B:	pop        ecx
@@0000005C:	pop        ecx
@@0000005D:	mov        eax, edx
@@00000060:	jmp        @@0000007E
@@00000062:	jmp        System.@HandleAnyException
// except end
// except processing begin
@@00000067:	mov        ecx, 00000010h
@@0000006C:	mov        edx, ebp-10h
@@0000006F:	mov        eax, ebp-0Ch
@@00000072:	call       SysUtils.CompareMem
@@00000077:	mov        ebx, eax
@@00000079:	call       System.@DoneExcept
// except processing end
// finally start begin
@@0000007E:	xor        eax, eax
@@00000080:	pop        edx
@@00000081:	pop        ecx
@@00000082:	pop        ecx
@@00000083:	mov        eax, edx
@@00000086:	push       000000A0h
// finally start end
// finally processing begin
@@0000008B:	lea        eax, ebp-08h
@@0000008E:	mov        edx, 00000002h
@@00000093:	call       System.@UStrArrayClr
// finally processing end
// finally stop begin
@@00000098:	ret
@@00000099:	jmp        System.@HandleFinally
@@0000009E:	jmp        @@0000008B
// finally stop end
// try finally block end
@@000000A0:	mov        eax, ebx
@@000000A2:	pop        edi
@@000000A3:	pop        esi
@@000000A4:	pop        ebx
@@000000A5:	mov        esp, ebp
@@000000A7:	pop        ebp
@@000000A8:	ret
end;

function GetHashCode_Variant(Inst: PSimpleInstance; Value: Pointer): Integer;
var
  v: UnicodeString;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	add        esp, 0FFFFFFF8h
@@00000006:	push       ebx
@@00000007:	push       esi
@@00000008:	push       edi
@@00000009:	xor        ecx, ecx
@@0000000B:	mov        ebp-04h, ecx
@@0000000E:	mov        ebp-08h, edx
// try begin
@@00000011:	xor        eax, eax
@@00000013:	push       ebp
@@00000014:	push       0000007Fh
@@00000019:	push       eax
@@0000001C:	mov        eax, esp
// try end
// try begin
@@0000001F:	xor        eax, eax
@@00000021:	push       ebp
@@00000022:	push       0000004Eh
@@00000027:	push       eax
@@0000002A:	mov        eax, esp
// try end
@@0000002D:	lea        eax, ebp-04h
@@00000030:	mov        edx, ebp-08h
@@00000033:	call       Variants.@VarToUStr
@@00000038:	mov        edx, ebp-04h
@@0000003B:	xor        eax, eax
@@0000003D:	call       GetHashCode_UString
@@00000042:	mov        ebx, eax
// except begin
@@00000044:	xor        eax, eax
@@00000046:	pop        edx
@@00000047:	pop        ecx
@@00000048:	pop        ecx
@@00000049:	mov        eax, edx
@@0000004C:	jmp        @@00000069
@@0000004E:	jmp        System.@HandleAnyException
// except end
// except processing begin
@@00000053:	mov        eax, ebp-08h
@@00000056:	xor        ecx, ecx
@@00000058:	mov        edx, 00000010h
@@0000005D:	call       BobJenkinsHash
@@00000062:	mov        ebx, eax
@@00000064:	call       System.@DoneExcept
// except processing end
// finally start begin
@@00000069:	xor        eax, eax
@@0000006B:	pop        edx
@@0000006C:	pop        ecx
@@0000006D:	pop        ecx
@@0000006E:	mov        eax, edx
@@00000071:	push       00000086h
// finally start end
// finally processing begin
@@00000076:	lea        eax, ebp-04h
@@00000079:	call       System.@UStrClr
// finally processing end
// finally stop begin
@@0000007E:	ret
@@0000007F:	jmp        System.@HandleFinally
@@00000084:	jmp        @@00000076
// finally stop end
// try finally block end
@@00000086:	mov        eax, ebx
@@00000088:	pop        edi
@@00000089:	pop        esi
@@0000008A:	pop        ebx
@@0000008B:	pop        ecx
@@0000008C:	pop        ecx
@@0000008D:	pop        ebp
@@0000008E:	ret
end;

const
  Comparer_Vtable_Class: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_I4);
  Comparer_Vtable_LString: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_LString);
  Comparer_Vtable_WString: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_WString);
  Comparer_Vtable_Variant: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_Variant);
  Comparer_Vtable_UString: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_UString);
  Comparer_Vtable_Method: array [0 .. 3] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Compare_Method);
  Comparer_Instance_Class: Pointer = @Comparer_Vtable_Class;
  Comparer_Instance_LString: Pointer = @Comparer_Vtable_LString;
  Comparer_Instance_WString: Pointer = @Comparer_Vtable_WString;
  Comparer_Instance_Variant: Pointer = @Comparer_Vtable_Variant;
  Comparer_Instance_UString: Pointer = @Comparer_Vtable_UString;
  Comparer_Instance_Method: Pointer = @Comparer_Vtable_Method;
  EqualityComparer_Vtable_Class: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_Class, @GetHashCode_Class);
  EqualityComparer_Vtable_LString: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_LString, @GetHashCode_LString);
  EqualityComparer_Vtable_WString: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_WString, @GetHashCode_WString);
  EqualityComparer_Vtable_Variant: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_Variant, @GetHashCode_Variant);
  EqualityComparer_Vtable_UString: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_UString, @GetHashCode_UString);
  EqualityComparer_Vtable_Method: array [0 .. 4] of Pointer = (@NopQueryInterface, @NopAddref, @NopRelease, @Equals_Method, @GetHashCode_Method);
  EqualityComparer_Instance_Class: Pointer = @EqualityComparer_Vtable_Class;
  EqualityComparer_Instance_LString: Pointer = @EqualityComparer_Vtable_LString;
  EqualityComparer_Instance_WString: Pointer = @EqualityComparer_Vtable_WString;
  EqualityComparer_Instance_Variant: Pointer = @EqualityComparer_Vtable_Variant;
  EqualityComparer_Instance_UString: Pointer = @EqualityComparer_Vtable_UString;
  EqualityComparer_Instance_Method: Pointer = @EqualityComparer_Vtable_Method;
  VtableInfo: array [TDefaultGenericInterface] of array [TypInfo.TTypeKind] of TVtableInfo = (((Flags: [ifSelector]; Data: @Comparer_Selector_Binary), (Flags: [ifSelector]; Data: @Comparer_Selector_Integer), (Flags: [ifSelector]; Data: @Comparer_Selector_Binary), (Flags: [ifSelector]; Data: @Comparer_Selector_Integer), (Flags: [ifSelector]; Data: @Comparer_Selector_Float), (Flags: [ifSelector]; Data: @Comparer_Selector_String), (Flags: [ifSelector]; Data: @Comparer_Selector_Binary), (Flags: []; Data: @Comparer_Instance_Class), (Flags: []; Data: @Comparer_Instance_Method), (Flags: [ifSelector]; Data: @Comparer_Selector_Binary), (Flags: []; Data: @Comparer_Instance_LString), (Flags: []; Data: @Comparer_Instance_WString), (Flags: []; Data: @Comparer_Instance_Variant), (Flags: [ifSelector]; Data: @Comparer_Selector_Binary), (Flags: [ifSelector]; Data: @Comparer_Selector_Binary), (Flags: []; Data: @Comparer_Instance_I4), (Flags: [ifSelector]; Data: @Comparer_Selector_Int64), (Flags: [ifSelector]; Data: @Comparer_Selector_DynArray), (Flags: []; Data: @Comparer_Instance_UString), (Flags: []; Data: @Comparer_Instance_I4), (Flags: []; Data: @Comparer_Instance_I4), (Flags: []; Data: @Comparer_Instance_I4)), ((Flags: [ifSelector]; Data: @EqualityComparer_Selector_Binary), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_Integer), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_Binary), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_Integer), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_Float), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_String), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_Binary), (Flags: []; Data: @EqualityComparer_Instance_Class), (Flags: []; Data: @EqualityComparer_Instance_Method), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_Binary), (Flags: []; Data: @EqualityComparer_Instance_LString), (Flags: []; Data: @EqualityComparer_Instance_WString), (Flags: []; Data: @EqualityComparer_Instance_Variant), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_Binary), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_Binary), (Flags: []; Data: @EqualityComparer_Instance_I4), (Flags: []; Data: @EqualityComparer_Instance_I8), (Flags: [ifSelector]; Data: @EqualityComparer_Selector_DynArray), (Flags: []; Data: @EqualityComparer_Instance_UString), (Flags: []; Data: @EqualityComparer_Instance_I4), (Flags: []; Data: @EqualityComparer_Instance_I4), (Flags: []; Data: @EqualityComparer_Instance_I4)));

function _LookupVtableInfo(intf: TDefaultGenericInterface; info: TypInfo.PTypeInfo; size: Integer): Pointer;
var
  pinfo: PVtableInfo;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	push       edi
@@00000003:	mov        edi, ecx
@@00000005:	test       edx, edx
@@00000007:	jz         @@0000003A
@@00000009:	movzx      ecx, edx
@@0000000C:	and        eax, 0000007Fh
@@0000000F:	imul       eax, eax, 00000016h
@@00000012:	lea        eax, VtableInfo
@@00000019:	lea        esi, eax+ecx*8
@@0000001C:	mov        eax, esi+04h
@@0000001F:	test       esi, 02h
@@00000022:	jz         @@0000002C
@@00000024:	mov        ebx, eax
@@00000026:	mov        eax, edx
@@00000028:	mov        edx, edi
@@0000002A:	call       ebx
@@0000002C:	test       esi, 01h
@@0000002F:	jz         @@00000061
@@00000031:	mov        edx, edi
@@00000033:	call       MakeInstance
@@00000038:	jmp        @@00000061
@@0000003A:	sub        al, 01h
@@0000003C:	jb         @@00000042
@@0000003E:	jz         @@0000004D
@@00000040:	jmp        @@00000058
@@00000042:	mov        eax, edx
@@00000044:	mov        edx, edi
@@00000046:	call       Comparer_Selector_Binary
@@0000004B:	jmp        @@00000061
@@0000004D:	mov        eax, edx
@@0000004F:	mov        edx, edi
@@00000051:	call       EqualityComparer_Selector_Binary
@@00000056:	jmp        @@00000061
@@00000058:	mov        al, 04h
@@0000005A:	call       Error
@@0000005F:	xor        eax, eax
@@00000061:	pop        edi
@@00000062:	pop        esi
@@00000063:	pop        ebx
@@00000064:	ret
end;

function TSingletonImplementation.QueryInterface(const IID: TGUID; out Obj): HRESULT; stdcall;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	push       ebx
@@00000004:	mov        ebx, ebp+08h
@@00000007:	mov        ecx, ebp+10h
@@0000000A:	mov        edx, ebp+0Ch
@@0000000D:	mov        eax, ebx
@@0000000F:	call       TObject.GetInterface
@@00000014:	test       al, al
@@00000016:	jz         @@0000001C
@@00000018:	xor        eax, eax
@@0000001A:	jmp        @@00000021
@@0000001C:	mov        eax, 80004002h
@@00000021:	pop        ebx
@@00000022:	pop        ebp
@@00000023:	ret        000Ch
end;

function TSingletonImplementation._AddRef: Integer; stdcall;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	or         eax, 0FFFFFFFFh
@@00000006:	pop        ebp
@@00000007:	ret        0004h
end;

function TSingletonImplementation._Release: Integer; stdcall;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	or         eax, 0FFFFFFFFh
@@00000006:	pop        ebp
@@00000007:	ret        0004h
end;

constructor TDelegatedEqualityComparer<T>.Create(const AEquals: TEqualityComparison<T>; const AGetHashCode: THasher<T>);
asm
end;

function TDelegatedEqualityComparer<T>.Equals(const Left: T; const Right: T): Boolean;
asm
end;

function TDelegatedEqualityComparer<T>.GetHashCode(const Value: T): Integer;
asm
end;

constructor TDelegatedComparer<T>.Create(const ACompare: TComparison<T>);
asm
end;

function TDelegatedComparer<T>.Compare(const Left: T; const Right: T): Integer;
asm
end;

type
  TOrdinalStringComparer = class(TStringComparer)
  public
    function Compare(const Left: UnicodeString; const Right: UnicodeString): Integer; override;
    function Equals(const Left: UnicodeString; const Right: UnicodeString): Boolean; overload; override;
    function GetHashCode(const Value: UnicodeString): Integer; overload; override;
  end;

function TOrdinalStringComparer.Compare(const Left: UnicodeString; const Right: UnicodeString): Integer;
var
  len: Integer;
  lenDiff: Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	push       edi
@@00000003:	push       ebp
@@00000004:	mov        ebp, ecx
@@00000006:	mov        edi, edx
@@00000008:	mov        eax, edi
@@0000000A:	test       eax, eax
@@0000000C:	jz         @@00000013
@@0000000E:	sub        eax, 00000004h
@@00000011:	mov        eax, eax
@@00000013:	mov        ebx, eax
@@00000015:	mov        eax, ebp
@@00000017:	test       eax, eax
@@00000019:	jz         @@00000020
@@0000001B:	sub        eax, 00000004h
@@0000001E:	mov        eax, eax
@@00000020:	mov        esi, ebx
@@00000022:	sub        esi, eax
@@00000024:	test       esi, esi
@@00000026:	jnl        @@0000002A
@@00000028:	add        ebx, esi
@@0000002A:	mov        eax, ebp
@@0000002C:	call       System.@UStrToPWChar
@@00000031:	push       eax
@@00000032:	mov        eax, edi
@@00000034:	call       System.@UStrToPWChar
@@00000039:	mov        ecx, ebx
@@0000003B:	add        ecx, ecx
@@0000003D:	pop        edx
@@0000003E:	call       BinaryCompare
@@00000043:	test       eax, eax
@@00000045:	jnz        @@00000049
@@00000047:	mov        eax, esi
@@00000049:	pop        ebp
@@0000004A:	pop        edi
@@0000004B:	pop        esi
@@0000004C:	pop        ebx
@@0000004D:	ret
end;

function TOrdinalStringComparer.Equals(const Left: UnicodeString; const Right: UnicodeString): Boolean;
var
  len: Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	push       edi
@@00000003:	mov        edi, ecx
@@00000005:	mov        esi, edx
@@00000007:	mov        eax, esi
@@00000009:	test       eax, eax
@@0000000B:	jz         @@00000012
@@0000000D:	sub        eax, 00000004h
@@00000010:	mov        eax, eax
@@00000012:	mov        ebx, eax
@@00000014:	mov        eax, edi
@@00000016:	test       eax, eax
@@00000018:	jz         @@0000001F
@@0000001A:	sub        eax, 00000004h
@@0000001D:	mov        eax, eax
@@0000001F:	mov        edx, ebx
@@00000021:	sub        edx, eax
@@00000023:	jnz        @@00000040
@@00000025:	mov        eax, edi
@@00000027:	call       System.@UStrToPWChar
@@0000002C:	push       eax
@@0000002D:	mov        eax, esi
@@0000002F:	call       System.@UStrToPWChar
@@00000034:	mov        ecx, ebx
@@00000036:	add        ecx, ecx
@@00000038:	pop        edx
@@00000039:	call       SysUtils.CompareMem
@@0000003E:	jmp        @@00000042
@@00000040:	xor        eax, eax
@@00000042:	pop        edi
@@00000043:	pop        esi
@@00000044:	pop        ebx
@@00000045:	ret
end;

function TOrdinalStringComparer.GetHashCode(const Value: UnicodeString): Integer;
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        esi, edx
@@00000004:	mov        ebx, esi
@@00000006:	test       ebx, ebx
@@00000008:	jz         @@0000000F
@@0000000A:	sub        ebx, 00000004h
@@0000000D:	mov        ebx, ebx
@@0000000F:	mov        eax, esi
@@00000011:	call       System.@UStrToPWChar
@@00000016:	mov        edx, ebx
@@00000018:	add        edx, edx
@@0000001A:	xor        ecx, ecx
@@0000001C:	call       BobJenkinsHash
@@00000021:	pop        esi
@@00000022:	pop        ebx
@@00000023:	ret
end;

class function TStringComparer.Ordinal: TStringComparer;
asm
@@00000000:	cmp        TStringComparer.FOrdinal, 00000000h
@@00000007:	jnz        @@0000001A
@@00000009:	mov        dl, 01h
@@0000000B:	mov        eax, .TOrdinalStringComparer
@@00000010:	call       TObject.Create
@@00000015:	mov        TStringComparer.FOrdinal, eax
@@0000001A:	mov        eax, TStringComparer.FOrdinal
@@0000001F:	ret
end;

function ExtendedHashImpl(Value: Extended): Integer;
var
  m: Extended;
  e: Integer;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	add        esp, 0FFFFFFECh
@@00000006:	movzx      eax, ebp+10h
@@0000000A:	push       eax
@@0000000B:	push       ebp+0Ch
@@0000000E:	push       ebp+08h
@@00000011:	lea        edx, ebp-14h
@@00000014:	lea        eax, ebp-10h
@@00000017:	call       Math.Frexp
@@0000001C:	fld        ebp-10h
@@0000001F:	fcomp      ExtendedHashImpl
@@00000025:	fwait
@@00000026:	fnstsw     ax
@@00000028:	sahf
@@00000029:	jnz        @@00000034
@@0000002B:	fld        ebp-10h
@@0000002E:	fabs
@@00000030:	fstp       ebp-10h
@@00000033:	fwait
@@00000034:	lea        eax, ebp-10h
@@00000037:	xor        ecx, ecx
@@00000039:	mov        edx, 0000000Ah
@@0000003E:	call       BobJenkinsHash
@@00000043:	lea        edx, ebp-14h
@@00000046:	mov        ecx, eax
@@00000048:	mov        eax, 00000004h
@@0000004D:	xchg       edx, eax
@@0000004E:	call       BobJenkinsHash
@@00000053:	mov        esp, ebp
@@00000055:	pop        ebp
@@00000056:	ret        000Ch
@@00000059:	db         00h
@@0000005A:	db         00h
@@0000005B:	db         00h
@@0000005C:	db         00h
@@0000005D:	db         00h
@@0000005E:	db         00h
@@0000005F:	db         00h
end;

function ExtendedHash(Value: Pointer; Size: Integer): Integer;
asm
@@00000000:	movzx      edx, eax+08h
@@00000004:	push       edx
@@00000005:	push       eax+04h
@@00000008:	push       eax
@@0000000A:	call       ExtendedHashImpl
@@0000000F:	ret
end;

function DoubleHash(Value: Pointer; Size: Integer): Integer;
asm
@@00000000:	fld        eax
@@00000002:	add        esp, 0FFFFFFF4h
@@00000005:	fstp       esp
@@00000008:	fwait
@@00000009:	call       ExtendedHashImpl
@@0000000E:	ret
end;

function SingleHash(Value: Pointer; Size: Integer): Integer;
asm
@@00000000:	fld        eax
@@00000002:	add        esp, 0FFFFFFF4h
@@00000005:	fstp       esp
@@00000008:	fwait
@@00000009:	call       ExtendedHashImpl
@@0000000E:	ret
end;

class function TComparer<T>.Default: IComparer<T>;
asm
end;

class function TComparer<T>.Construct(const Comparison: TComparison<T>): IComparer<T>;
asm
end;

class function TEqualityComparer<T>.Default: IEqualityComparer<T>;
asm
end;

class function TEqualityComparer<T>.Construct(const EqualityComparison: TEqualityComparison<T>; const Hasher: THasher<T>): IEqualityComparer<T>;
asm
end;

function Rot(x: Cardinal; k: Cardinal): Cardinal;
asm
@@00000000:	push       ebx
@@00000001:	mov        ecx, edx
@@00000003:	mov        ebx, eax
@@00000005:	shl        ebx, cl
@@00000007:	mov        ecx, 00000020h
@@0000000C:	sub        ecx, edx
@@0000000E:	shr        eax, cl
@@00000010:	or         ebx, eax
@@00000012:	mov        eax, ebx
@@00000014:	pop        ebx
@@00000015:	ret
end;

procedure Mix(var a: Cardinal; var b: Cardinal; var c: Cardinal);
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        ebx, ecx
@@00000004:	sub        eax, ebx
@@00000006:	mov        ebx, ecx
@@00000008:	mov        esi, ebx
@@0000000A:	shl        esi, 04h
@@0000000D:	shr        ebx, 1Ch
@@00000010:	or         esi, ebx
@@00000012:	mov        ebx, esi
@@00000014:	xor        eax, ebx
@@00000016:	mov        ebx, edx
@@00000018:	add        ecx, ebx
@@0000001A:	mov        ebx, eax
@@0000001C:	sub        edx, ebx
@@0000001E:	mov        ebx, eax
@@00000020:	mov        esi, ebx
@@00000022:	shl        esi, 06h
@@00000025:	shr        ebx, 1Ah
@@00000028:	or         esi, ebx
@@0000002A:	mov        ebx, esi
@@0000002C:	xor        edx, ebx
@@0000002E:	mov        ebx, ecx
@@00000030:	add        eax, ebx
@@00000032:	mov        ebx, edx
@@00000034:	sub        ecx, ebx
@@00000036:	mov        ebx, edx
@@00000038:	mov        esi, ebx
@@0000003A:	shl        esi, 08h
@@0000003D:	shr        ebx, 18h
@@00000040:	or         esi, ebx
@@00000042:	mov        ebx, esi
@@00000044:	xor        ecx, ebx
@@00000046:	mov        ebx, eax
@@00000048:	add        edx, ebx
@@0000004A:	mov        ebx, ecx
@@0000004C:	sub        eax, ebx
@@0000004E:	mov        ebx, ecx
@@00000050:	mov        esi, ebx
@@00000052:	shl        esi, 10h
@@00000055:	shr        ebx, 10h
@@00000058:	or         esi, ebx
@@0000005A:	mov        ebx, esi
@@0000005C:	xor        eax, ebx
@@0000005E:	mov        ebx, edx
@@00000060:	add        ecx, ebx
@@00000062:	mov        ebx, eax
@@00000064:	sub        edx, ebx
@@00000066:	mov        ebx, eax
@@00000068:	mov        esi, ebx
@@0000006A:	shl        esi, 13h
@@0000006D:	shr        ebx, 0Dh
@@00000070:	or         esi, ebx
@@00000072:	mov        ebx, esi
@@00000074:	xor        edx, ebx
@@00000076:	mov        ebx, ecx
@@00000078:	add        eax, ebx
@@0000007A:	mov        ebx, edx
@@0000007C:	sub        ecx, ebx
@@0000007E:	mov        ebx, edx
@@00000080:	mov        esi, ebx
@@00000082:	shl        esi, 04h
@@00000085:	shr        ebx, 1Ch
@@00000088:	or         esi, ebx
@@0000008A:	mov        ebx, esi
@@0000008C:	xor        ecx, ebx
@@0000008E:	mov        eax, eax
@@00000090:	add        edx, eax
@@00000092:	pop        esi
@@00000093:	pop        ebx
@@00000094:	ret
end;

procedure Final(var a: Cardinal; var b: Cardinal; var c: Cardinal);
asm
@@00000000:	push       ebx
@@00000001:	push       esi
@@00000002:	mov        ebx, edx
@@00000004:	xor        ecx, ebx
@@00000006:	mov        ebx, edx
@@00000008:	mov        esi, ebx
@@0000000A:	shl        esi, 0Eh
@@0000000D:	shr        ebx, 12h
@@00000010:	or         esi, ebx
@@00000012:	mov        ebx, esi
@@00000014:	sub        ecx, ebx
@@00000016:	mov        ebx, ecx
@@00000018:	xor        eax, ebx
@@0000001A:	mov        ebx, ecx
@@0000001C:	mov        esi, ebx
@@0000001E:	shl        esi, 0Bh
@@00000021:	shr        ebx, 15h
@@00000024:	or         esi, ebx
@@00000026:	mov        ebx, esi
@@00000028:	sub        eax, ebx
@@0000002A:	mov        ebx, eax
@@0000002C:	xor        edx, ebx
@@0000002E:	mov        ebx, eax
@@00000030:	mov        esi, ebx
@@00000032:	shl        esi, 19h
@@00000035:	shr        ebx, 07h
@@00000038:	or         esi, ebx
@@0000003A:	mov        ebx, esi
@@0000003C:	sub        edx, ebx
@@0000003E:	mov        ebx, edx
@@00000040:	xor        ecx, ebx
@@00000042:	mov        ebx, edx
@@00000044:	mov        esi, ebx
@@00000046:	shl        esi, 10h
@@00000049:	shr        ebx, 10h
@@0000004C:	or         esi, ebx
@@0000004E:	mov        ebx, esi
@@00000050:	sub        ecx, ebx
@@00000052:	mov        ebx, ecx
@@00000054:	xor        eax, ebx
@@00000056:	mov        ebx, ecx
@@00000058:	mov        esi, ebx
@@0000005A:	shl        esi, 04h
@@0000005D:	shr        ebx, 1Ch
@@00000060:	or         esi, ebx
@@00000062:	mov        ebx, esi
@@00000064:	sub        eax, ebx
@@00000066:	mov        ebx, eax
@@00000068:	xor        edx, ebx
@@0000006A:	mov        eax, eax
@@0000006C:	mov        ebx, eax
@@0000006E:	shl        ebx, 0Eh
@@00000071:	shr        eax, 12h
@@00000074:	or         ebx, eax
@@00000076:	mov        eax, ebx
@@00000078:	sub        edx, eax
@@0000007A:	mov        eax, edx
@@0000007C:	xor        ecx, eax
@@0000007E:	mov        eax, edx
@@00000080:	mov        edx, eax
@@00000082:	shl        edx, 18h
@@00000085:	shr        eax, 08h
@@00000088:	or         edx, eax
@@0000008A:	mov        eax, edx
@@0000008C:	sub        ecx, eax
@@0000008E:	pop        esi
@@0000008F:	pop        ebx
@@00000090:	ret
end;

function HashLittle(const Data; Len: Integer; InitVal: Integer): Integer;
label case_1, case_2, case_3, case_4, case_5, case_6, case_7, case_8, case_9, case_10, case_11, case_12;
var
  pb: PByte;
  pd: PCardinal absolute pb;
  a: Cardinal;
  b: Cardinal;
  c: Cardinal;
asm
@@00000000:	push       ebp
@@00000001:	mov        ebp, esp
@@00000003:	add        esp, 0FFFFFF50h
@@00000009:	push       ebx
@@0000000A:	push       esi
@@0000000B:	push       edi
@@0000000C:	mov        ebp-0Ch, ecx
@@0000000F:	mov        ebp-08h, eax
@@00000012:	lea        eax, ebp-1Ch
@@00000015:	lea        ecx, ebp-14h
@@00000018:	lea        ebx, ebp-18h
@@0000001B:	mov        esi, edx
@@0000001D:	add        esi, esi
@@0000001F:	add        esi, esi
@@00000021:	add        esi, 0DEADBEEFh
@@00000027:	add        esi, ebp-0Ch
@@0000002A:	mov        ecx, esi
@@0000002C:	mov        esi, ecx
@@0000002E:	mov        ebx, esi
@@00000030:	mov        esi, ecx
@@00000032:	mov        eax, esi
@@00000034:	mov        esi, ebp-08h
@@00000037:	mov        ebp-04h, esi
@@0000003A:	test       ebp-04h, 03h
@@0000003E:	jnz        @@000002BA
@@00000044:	cmp        edx, 0000000Ch
@@00000047:	jle        @@00000146
@@0000004D:	mov        esi, ebp-04h
@@00000050:	mov        esi, esi
@@00000052:	add        ecx, esi
@@00000054:	mov        esi, ebp-04h
@@00000057:	mov        esi, esi+04h
@@0000005A:	add        ebx, esi
@@0000005C:	mov        esi, ebp-04h
@@0000005F:	mov        esi, esi+08h
@@00000062:	add        eax, esi
@@00000064:	mov        esi, eax
@@00000066:	sub        ecx, esi
@@00000068:	mov        esi, eax
@@0000006A:	mov        ebp-20h, esi
@@0000006D:	mov        esi, ebp-20h
@@00000070:	shl        esi, 04h
@@00000073:	mov        edi, ebp-20h
@@00000076:	shr        edi, 1Ch
@@00000079:	or         esi, edi
@@0000007B:	mov        ebp-24h, esi
@@0000007E:	mov        esi, ebp-24h
@@00000081:	xor        ecx, esi
@@00000083:	mov        esi, ebx
@@00000085:	add        eax, esi
@@00000087:	mov        esi, ecx
@@00000089:	sub        ebx, esi
@@0000008B:	mov        esi, ecx
@@0000008D:	mov        ebp-28h, esi
@@00000090:	mov        esi, ebp-28h
@@00000093:	shl        esi, 06h
@@00000096:	mov        edi, ebp-28h
@@00000099:	shr        edi, 1Ah
@@0000009C:	or         esi, edi
@@0000009E:	mov        ebp-2Ch, esi
@@000000A1:	mov        esi, ebp-2Ch
@@000000A4:	xor        ebx, esi
@@000000A6:	mov        esi, eax
@@000000A8:	add        ecx, esi
@@000000AA:	mov        esi, ebx
@@000000AC:	sub        eax, esi
@@000000AE:	mov        esi, ebx
@@000000B0:	mov        ebp-30h, esi
@@000000B3:	mov        esi, ebp-30h
@@000000B6:	shl        esi, 08h
@@000000B9:	mov        edi, ebp-30h
@@000000BC:	shr        edi, 18h
@@000000BF:	or         esi, edi
@@000000C1:	mov        ebp-34h, esi
@@000000C4:	mov        esi, ebp-34h
@@000000C7:	xor        eax, esi
@@000000C9:	mov        esi, ecx
@@000000CB:	add        ebx, esi
@@000000CD:	mov        esi, eax
@@000000CF:	sub        ecx, esi
@@000000D1:	mov        esi, eax
@@000000D3:	mov        ebp-38h, esi
@@000000D6:	mov        esi, ebp-38h
@@000000D9:	shl        esi, 10h
@@000000DC:	mov        edi, ebp-38h
@@000000DF:	shr        edi, 10h
@@000000E2:	or         esi, edi
@@000000E4:	mov        ebp-3Ch, esi
@@000000E7:	mov        esi, ebp-3Ch
@@000000EA:	xor        ecx, esi
@@000000EC:	mov        esi, ebx
@@000000EE:	add        eax, esi
@@000000F0:	mov        esi, ecx
@@000000F2:	sub        ebx, esi
@@000000F4:	mov        esi, ecx
@@000000F6:	mov        ebp-40h, esi
@@000000F9:	mov        esi, ebp-40h
@@000000FC:	shl        esi, 13h
@@000000FF:	mov        edi, ebp-40h
@@00000102:	shr        edi, 0Dh
@@00000105:	or         esi, edi
@@00000107:	mov        ebp-44h, esi
@@0000010A:	mov        esi, ebp-44h
@@0000010D:	xor        ebx, esi
@@0000010F:	mov        esi, eax
@@00000111:	add        ecx, esi
@@00000113:	mov        esi, ebx
@@00000115:	sub        eax, esi
@@00000117:	mov        esi, ebx
@@00000119:	mov        ebp-48h, esi
@@0000011C:	mov        esi, ebp-48h
@@0000011F:	shl        esi, 04h
@@00000122:	mov        edi, ebp-48h
@@00000125:	shr        edi, 1Ch
@@00000128:	or         esi, edi
@@0000012A:	mov        ebp-4Ch, esi
@@0000012D:	mov        esi, ebp-4Ch
@@00000130:	xor        eax, esi
@@00000132:	mov        esi, ecx
@@00000134:	add        ebx, esi
@@00000136:	sub        edx, 0000000Ch
@@00000139:	add        ebp-04h, 0000000Ch
@@0000013D:	cmp        edx, 0000000Ch
@@00000140:	jnle       @@0000004D
@@00000146:	cmp        edx, 0000000Ch
@@00000149:	jnbe       @@000004FB
@@0000014F:	jmp        HashLittle
@@00000156:	mov        al, ecx
@@00000158:	add        eax, al
@@0000015A:	xchg       esp, eax
@@0000015B:	add        eax, eax
@@0000015D:	add        HashLittle, ah
@@00000163:	add        eax, eax
@@00000165:	add        dl, cl
@@00000167:	add        eax, eax
@@00000169:	add        dh, dl
@@0000016B:	add        eax, eax
@@0000016D:	add        al, dh
@@0000016F:	add        eax, eax
@@00000171:	add        HashLittle, cl
@@00000173:	add        al, eax
@@00000175:	add        HashLittle, ah
@@00000178:	add        eax, al
@@0000017A:	cmp        edx, al
@@0000017C:	add        eax, al
@@0000017E:	pop        edx
@@0000017F:	add        al, eax
@@00000181:	add        HashLittle, bh
@@00000185:	add        HashLittle, bl
@@0000018B:	add        ecx-67160FBBh, cl
@@00000191:	add        al, 00h
@@00000193:	add        ebx+128BFC55h, cl
@@00000199:	and        edx, 000000FFh
@@0000019F:	add        ecx, edx
@@000001A1:	jmp        @@000004FB
@@000001A6:	mov        edx, ebp-04h
@@000001A9:	mov        edx, edx
@@000001AB:	and        edx, 0000FFFFh
@@000001B1:	add        ecx, edx
@@000001B3:	jmp        @@000004FB
@@000001B8:	mov        edx, ebp-04h
@@000001BB:	mov        edx, edx
@@000001BD:	and        edx, 00FFFFFFh
@@000001C3:	add        ecx, edx
@@000001C5:	jmp        @@000004FB
@@000001CA:	mov        edx, ebp-04h
@@000001CD:	mov        edx, edx
@@000001CF:	add        ecx, edx
@@000001D1:	jmp        @@000004FB
@@000001D6:	mov        edx, ebp-04h
@@000001D9:	mov        edx, edx
@@000001DB:	add        ecx, edx
@@000001DD:	mov        edx, ebp-04h
@@000001E0:	mov        edx, edx+04h
@@000001E3:	and        edx, 000000FFh
@@000001E9:	add        ebx, edx
@@000001EB:	jmp        @@000004FB
@@000001F0:	mov        edx, ebp-04h
@@000001F3:	mov        edx, edx
@@000001F5:	add        ecx, edx
@@000001F7:	mov        edx, ebp-04h
@@000001FA:	mov        edx, edx+04h
@@000001FD:	and        edx, 0000FFFFh
@@00000203:	add        ebx, edx
@@00000205:	jmp        @@000004FB
@@0000020A:	mov        edx, ebp-04h
@@0000020D:	mov        edx, edx
@@0000020F:	add        ecx, edx
@@00000211:	mov        edx, ebp-04h
@@00000214:	mov        edx, edx+04h
@@00000217:	and        edx, 00FFFFFFh
@@0000021D:	add        ebx, edx
@@0000021F:	jmp        @@000004FB
@@00000224:	mov        edx, ebp-04h
@@00000227:	mov        edx, edx
@@00000229:	add        ecx, edx
@@0000022B:	mov        edx, ebp-04h
@@0000022E:	mov        edx, edx+04h
@@00000231:	add        ebx, edx
@@00000233:	jmp        @@000004FB
@@00000238:	mov        edx, ebp-04h
@@0000023B:	mov        edx, edx
@@0000023D:	add        ecx, edx
@@0000023F:	mov        edx, ebp-04h
@@00000242:	mov        edx, edx+04h
@@00000245:	add        ebx, edx
@@00000247:	mov        edx, ebp-04h
@@0000024A:	mov        edx, edx+08h
@@0000024D:	and        edx, 000000FFh
@@00000253:	add        eax, edx
@@00000255:	jmp        @@000004FB
@@0000025A:	mov        edx, ebp-04h
@@0000025D:	mov        edx, edx
@@0000025F:	add        ecx, edx
@@00000261:	mov        edx, ebp-04h
@@00000264:	mov        edx, edx+04h
@@00000267:	add        ebx, edx
@@00000269:	mov        edx, ebp-04h
@@0000026C:	mov        edx, edx+08h
@@0000026F:	and        edx, 0000FFFFh
@@00000275:	add        eax, edx
@@00000277:	jmp        @@000004FB
@@0000027C:	mov        edx, ebp-04h
@@0000027F:	mov        edx, edx
@@00000281:	add        ecx, edx
@@00000283:	mov        edx, ebp-04h
@@00000286:	mov        edx, edx+04h
@@00000289:	add        ebx, edx
@@0000028B:	mov        edx, ebp-04h
@@0000028E:	mov        edx, edx+08h
@@00000291:	and        edx, 00FFFFFFh
@@00000297:	add        eax, edx
@@00000299:	jmp        @@000004FB
@@0000029E:	mov        edx, ebp-04h
@@000002A1:	mov        edx, edx
@@000002A3:	add        ecx, edx
@@000002A5:	mov        edx, ebp-04h
@@000002A8:	mov        edx, edx+04h
@@000002AB:	add        ebx, edx
@@000002AD:	mov        edx, ebp-04h
@@000002B0:	mov        edx, edx+08h
@@000002B3:	add        eax, edx
@@000002B5:	jmp        @@000004FB
@@000002BA:	cmp        edx, 0000000Ch
@@000002BD:	jle        @@0000042B
@@000002C3:	mov        esi, ebp-04h
@@000002C6:	movzx      esi, esi
@@000002C9:	mov        edi, ebp-04h
@@000002CC:	movzx      edi, edi+01h
@@000002D0:	shl        edi, 08h
@@000002D3:	add        esi, edi
@@000002D5:	mov        edi, ebp-04h
@@000002D8:	movzx      edi, edi+02h
@@000002DC:	shl        edi, 10h
@@000002DF:	add        esi, edi
@@000002E1:	mov        edi, ebp-04h
@@000002E4:	movzx      edi, edi+03h
@@000002E8:	shl        edi, 18h
@@000002EB:	add        esi, edi
@@000002ED:	add        ecx, esi
@@000002EF:	mov        esi, ebp-04h
@@000002F2:	movzx      esi, esi+04h
@@000002F6:	mov        edi, ebp-04h
@@000002F9:	movzx      edi, edi+05h
@@000002FD:	shl        edi, 08h
@@00000300:	add        esi, edi
@@00000302:	mov        edi, ebp-04h
@@00000305:	movzx      edi, edi+06h
@@00000309:	shl        edi, 10h
@@0000030C:	add        esi, edi
@@0000030E:	mov        edi, ebp-04h
@@00000311:	movzx      edi, edi+07h
@@00000315:	shl        edi, 18h
@@00000318:	add        esi, edi
@@0000031A:	add        ebx, esi
@@0000031C:	mov        esi, ebp-04h
@@0000031F:	movzx      esi, esi+08h
@@00000323:	mov        edi, ebp-04h
@@00000326:	movzx      edi, edi+09h
@@0000032A:	shl        edi, 08h
@@0000032D:	add        esi, edi
@@0000032F:	mov        edi, ebp-04h
@@00000332:	movzx      edi, edi+0Ah
@@00000336:	shl        edi, 10h
@@00000339:	add        esi, edi
@@0000033B:	mov        edi, ebp-04h
@@0000033E:	movzx      edi, edi+0Bh
@@00000342:	shl        edi, 18h
@@00000345:	add        esi, edi
@@00000347:	add        eax, esi
@@00000349:	mov        esi, eax
@@0000034B:	sub        ecx, esi
@@0000034D:	mov        esi, eax
@@0000034F:	mov        ebp-50h, esi
@@00000352:	mov        esi, ebp-50h
@@00000355:	shl        esi, 04h
@@00000358:	mov        edi, ebp-50h
@@0000035B:	shr        edi, 1Ch
@@0000035E:	or         esi, edi
@@00000360:	mov        ebp-54h, esi
@@00000363:	mov        esi, ebp-54h
@@00000366:	xor        ecx, esi
@@00000368:	mov        esi, ebx
@@0000036A:	add        eax, esi
@@0000036C:	mov        esi, ecx
@@0000036E:	sub        ebx, esi
@@00000370:	mov        esi, ecx
@@00000372:	mov        ebp-58h, esi
@@00000375:	mov        esi, ebp-58h
@@00000378:	shl        esi, 06h
@@0000037B:	mov        edi, ebp-58h
@@0000037E:	shr        edi, 1Ah
@@00000381:	or         esi, edi
@@00000383:	mov        ebp-5Ch, esi
@@00000386:	mov        esi, ebp-5Ch
@@00000389:	xor        ebx, esi
@@0000038B:	mov        esi, eax
@@0000038D:	add        ecx, esi
@@0000038F:	mov        esi, ebx
@@00000391:	sub        eax, esi
@@00000393:	mov        esi, ebx
@@00000395:	mov        ebp-60h, esi
@@00000398:	mov        esi, ebp-60h
@@0000039B:	shl        esi, 08h
@@0000039E:	mov        edi, ebp-60h
@@000003A1:	shr        edi, 18h
@@000003A4:	or         esi, edi
@@000003A6:	mov        ebp-64h, esi
@@000003A9:	mov        esi, ebp-64h
@@000003AC:	xor        eax, esi
@@000003AE:	mov        esi, ecx
@@000003B0:	add        ebx, esi
@@000003B2:	mov        esi, eax
@@000003B4:	sub        ecx, esi
@@000003B6:	mov        esi, eax
@@000003B8:	mov        ebp-68h, esi
@@000003BB:	mov        esi, ebp-68h
@@000003BE:	shl        esi, 10h
@@000003C1:	mov        edi, ebp-68h
@@000003C4:	shr        edi, 10h
@@000003C7:	or         esi, edi
@@000003C9:	mov        ebp-6Ch, esi
@@000003CC:	mov        esi, ebp-6Ch
@@000003CF:	xor        ecx, esi
@@000003D1:	mov        esi, ebx
@@000003D3:	add        eax, esi
@@000003D5:	mov        esi, ecx
@@000003D7:	sub        ebx, esi
@@000003D9:	mov        esi, ecx
@@000003DB:	mov        ebp-70h, esi
@@000003DE:	mov        esi, ebp-70h
@@000003E1:	shl        esi, 13h
@@000003E4:	mov        edi, ebp-70h
@@000003E7:	shr        edi, 0Dh
@@000003EA:	or         esi, edi
@@000003EC:	mov        ebp-74h, esi
@@000003EF:	mov        esi, ebp-74h
@@000003F2:	xor        ebx, esi
@@000003F4:	mov        esi, eax
@@000003F6:	add        ecx, esi
@@000003F8:	mov        esi, ebx
@@000003FA:	sub        eax, esi
@@000003FC:	mov        esi, ebx
@@000003FE:	mov        ebp-78h, esi
@@00000401:	mov        esi, ebp-78h
@@00000404:	shl        esi, 04h
@@00000407:	mov        edi, ebp-78h
@@0000040A:	shr        edi, 1Ch
@@0000040D:	or         esi, edi
@@0000040F:	mov        ebp-7Ch, esi
@@00000412:	mov        esi, ebp-7Ch
@@00000415:	xor        eax, esi
@@00000417:	mov        esi, ecx
@@00000419:	add        ebx, esi
@@0000041B:	sub        edx, 0000000Ch
@@0000041E:	add        ebp-04h, 0000000Ch
@@00000422:	cmp        edx, 0000000Ch
@@00000425:	jnle       @@000002C3
@@0000042B:	cmp        edx, 0000000Ch
@@0000042E:	jnbe       @@00000475
@@00000430:	jmp        HashLittle
@@00000437:	imul       eax, eax+eax, 00000000h
@@0000043B:	add        al, 00h
@@0000043E:	add        bh, ah
@@00000440:	add        al, 00h
@@00000442:	add        bl, bl
@@00000444:	add        al, 00h
@@00000446:	add        bh, cl
@@00000448:	add        al, 00h
@@0000044A:	add        dh, al
@@0000044C:	add        al, 00h
@@0000044E:	add        HashLittle, bh
@@00000454:	add        al, 00h
@@00000456:	add        HashLittle, ah
@@0000045C:	add        al, 00h
@@0000045E:	add        HashLittle, cl
@@00000464:	add        al, 00h
@@00000466:	add        HashLittle, dh
@@00000469:	add        eax, al
@@0000046B:	mov        eax, eax
@@0000046D:	mov        ebp-10h, eax
@@00000470:	jmp        @@0000062C
@@00000475:	mov        edx, ebp-04h
@@00000478:	movzx      edx, edx+0Bh
@@0000047C:	shl        edx, 18h
@@0000047F:	add        eax, edx
@@00000481:	mov        edx, ebp-04h
@@00000484:	movzx      edx, edx+0Ah
@@00000488:	shl        edx, 10h
@@0000048B:	add        eax, edx
@@0000048D:	mov        edx, ebp-04h
@@00000490:	movzx      edx, edx+09h
@@00000494:	shl        edx, 08h
@@00000497:	add        eax, edx
@@00000499:	mov        edx, ebp-04h
@@0000049C:	movzx      edx, edx+08h
@@000004A0:	add        eax, edx
@@000004A2:	mov        edx, ebp-04h
@@000004A5:	movzx      edx, edx+07h
@@000004A9:	shl        edx, 18h
@@000004AC:	add        ebx, edx
@@000004AE:	mov        edx, ebp-04h
@@000004B1:	movzx      edx, edx+06h
@@000004B5:	shl        edx, 10h
@@000004B8:	add        ebx, edx
@@000004BA:	mov        edx, ebp-04h
@@000004BD:	movzx      edx, edx+05h
@@000004C1:	shl        edx, 08h
@@000004C4:	add        ebx, edx
@@000004C6:	mov        edx, ebp-04h
@@000004C9:	movzx      edx, edx+04h
@@000004CD:	add        ebx, edx
@@000004CF:	mov        edx, ebp-04h
@@000004D2:	movzx      edx, edx+03h
@@000004D6:	shl        edx, 18h
@@000004D9:	add        ecx, edx
@@000004DB:	mov        edx, ebp-04h
@@000004DE:	movzx      edx, edx+02h
@@000004E2:	shl        edx, 10h
@@000004E5:	add        ecx, edx
@@000004E7:	mov        edx, ebp-04h
@@000004EA:	movzx      edx, edx+01h
@@000004EE:	shl        edx, 08h
@@000004F1:	add        ecx, edx
@@000004F3:	mov        edx, ebp-04h
@@000004F6:	movzx      edx, edx
@@000004F9:	add        ecx, edx
@@000004FB:	mov        edx, ebx
@@000004FD:	xor        eax, edx
@@000004FF:	mov        edx, ebx
@@00000501:	mov        esi, edx
@@00000503:	shl        esi, 0Eh
@@00000506:	shr        edx, 12h
@@00000509:	or         esi, edx
@@0000050B:	mov        ebp-80h, esi
@@0000050E:	mov        edx, ebp-80h
@@00000511:	sub        eax, edx
@@00000513:	mov        edx, eax
@@00000515:	xor        ecx, edx
@@00000517:	mov        edx, eax
@@00000519:	mov        ebp-00000084h, edx
@@0000051F:	mov        edx, ebp-00000084h
@@00000525:	shl        edx, 0Bh
@@00000528:	mov        esi, ebp-00000084h
@@0000052E:	shr        esi, 15h
@@00000531:	or         edx, esi
@@00000533:	mov        ebp-00000088h, edx
@@00000539:	mov        edx, ebp-00000088h
@@0000053F:	sub        ecx, edx
@@00000541:	mov        edx, ecx
@@00000543:	xor        ebx, edx
@@00000545:	mov        edx, ecx
@@00000547:	mov        ebp-0000008Ch, edx
@@0000054D:	mov        edx, ebp-0000008Ch
@@00000553:	shl        edx, 19h
@@00000556:	mov        esi, ebp-0000008Ch
@@0000055C:	shr        esi, 07h
@@0000055F:	or         edx, esi
@@00000561:	mov        ebp-00000090h, edx
@@00000567:	mov        edx, ebp-00000090h
@@0000056D:	sub        ebx, edx
@@0000056F:	mov        edx, ebx
@@00000571:	xor        eax, edx
@@00000573:	mov        edx, ebx
@@00000575:	mov        ebp-00000094h, edx
@@0000057B:	mov        edx, ebp-00000094h
@@00000581:	shl        edx, 10h
@@00000584:	mov        esi, ebp-00000094h
@@0000058A:	shr        esi, 10h
@@0000058D:	or         edx, esi
@@0000058F:	mov        ebp-00000098h, edx
@@00000595:	mov        edx, ebp-00000098h
@@0000059B:	sub        eax, edx
@@0000059D:	mov        edx, eax
@@0000059F:	xor        ecx, edx
@@000005A1:	mov        edx, eax
@@000005A3:	mov        ebp-0000009Ch, edx
@@000005A9:	mov        edx, ebp-0000009Ch
@@000005AF:	shl        edx, 04h
@@000005B2:	mov        esi, ebp-0000009Ch
@@000005B8:	shr        esi, 1Ch
@@000005BB:	or         edx, esi
@@000005BD:	mov        ebp-000000A0h, edx
@@000005C3:	mov        edx, ebp-000000A0h
@@000005C9:	sub        ecx, edx
@@000005CB:	mov        edx, ecx
@@000005CD:	xor        ebx, edx
@@000005CF:	mov        edx, ecx
@@000005D1:	mov        ebp-000000A4h, edx
@@000005D7:	mov        edx, ebp-000000A4h
@@000005DD:	shl        edx, 0Eh
@@000005E0:	mov        ecx, ebp-000000A4h
@@000005E6:	shr        ecx, 12h
@@000005E9:	or         edx, ecx
@@000005EB:	mov        ebp-000000A8h, edx
@@000005F1:	mov        edx, ebp-000000A8h
@@000005F7:	sub        ebx, edx
@@000005F9:	mov        edx, ebx
@@000005FB:	xor        eax, edx
@@000005FD:	mov        edx, ebx
@@000005FF:	mov        ebp-000000ACh, edx
@@00000605:	mov        edx, ebp-000000ACh
@@0000060B:	shl        edx, 18h
@@0000060E:	mov        ecx, ebp-000000ACh
@@00000614:	shr        ecx, 08h
@@00000617:	or         edx, ecx
@@00000619:	mov        ebp-000000B0h, edx
@@0000061F:	mov        edx, ebp-000000B0h
@@00000625:	sub        eax, edx
@@00000627:	mov        eax, eax
@@00000629:	mov        ebp-10h, eax
@@0000062C:	mov        eax, ebp-10h
@@0000062F:	pop        edi
@@00000630:	pop        esi
@@00000631:	pop        ebx
@@00000632:	mov        esp, ebp
@@00000634:	pop        ebp
@@00000635:	ret
end;

function BobJenkinsHash(const Data; Len: Integer; InitData: Integer): Integer;
asm
@@00000000:	call       HashLittle
@@00000005:	ret
end;

finalization
asm
@@00000000:	inc        .8
@@00000006:	ret
end;

initialization
asm
@@00000000:	sub        .8, 00000001h
@@00000007:	ret
end;

end.
