// Writes unit files for tests byte by byte: the 17-byte header, packed integers in every
// form, names and the name-and-flags header, and one helper per record kind, so that each
// test shows the bytes it is about.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unitrev::test {

// The DOS date-time of the given local date and time (seconds are stored halved).
std::uint32_t dosDateTime(int year, int month, int day, int hour, int minute, int second);

inline const std::uint32_t kCompiledAt = dosDateTime(2011, 3, 4, 10, 20, 30);

class UnitWriter {
public:
  // --- raw pieces ---
  UnitWriter &u8(std::uint8_t value);
  UnitWriter &u16(std::uint16_t value);
  UnitWriter &u32(std::uint32_t value);
  UnitWriter &u64(std::uint64_t value);
  UnitWriter &bytes(std::initializer_list<std::uint8_t> values);
  UnitWriter &bytes(const std::vector<std::uint8_t> &values);
  UnitWriter &text(std::string_view characters); // the bytes of the text, no length

  // Packed integers in their shortest form, or in a chosen form of 1, 2, 3, 4, 5 or 9 bytes.
  UnitWriter &packedUInt(std::uint64_t value);
  UnitWriter &packedInt(std::int64_t value);
  UnitWriter &packedUIntForm(std::uint64_t value, int length);
  UnitWriter &packedIntForm(std::int64_t value, int length);

  // One length byte, then the bytes.
  UnitWriter &name(std::string_view value);
  // Name, three packed flag words, and the hash when flag1 has the interface bit 0x40.
  UnitWriter &nameFlags(std::string_view value, std::uint64_t flag1, std::uint64_t flag2 = 0,
                        std::uint64_t flag3 = 0, std::uint32_t hash = 0);

  // --- header and framing records ---
  UnitWriter &header(std::uint32_t compiledAt = kCompiledAt, std::uint32_t fileSize = 0,
                     std::uint32_t magic = 0x1600034B);
  UnitWriter &endOfUnit() { return u8(0x61); }
  // 0x70: a source file; number 0 names the unit's main source file.
  UnitWriter &sourceFile(std::string_view fileName, std::uint64_t number = 0,
                         std::uint32_t modifiedAt = kCompiledAt);
  // 0x6C: the code block.
  UnitWriter &codeBlock(const std::vector<std::uint8_t> &block);

  // --- declaration records (uses, imports, symbols, constants, variables) ---
  // The name-and-flags header of a declaration; the hash is written when flag1 has 0x40.
  struct Decl {
    std::string_view name;
    std::uint64_t flag1 = 0, flag2 = 0, flag3 = 0;
    std::uint32_t hash = 0;
  };
  // An import of a uses record: sub-tag 'f', 'g' or 'h', name, stamp, optional 0x9F + u32.
  struct Import {
    std::uint8_t subTag;
    std::string_view name;
    std::uint32_t stamp = 0;
    bool extended = false;
    std::uint32_t extraValue = 0;
  };
  UnitWriter &nameFlags(const Decl &decl);
  UnitWriter &dcuFlags(std::string_view name = "",
                       const std::vector<std::uint64_t> &values = {0, 0, 0, 0, 0, 0}); // 0x02
  // 'd' or 'e': the header, each import (sub-tag and body), then the end byte.
  UnitWriter &uses(std::uint8_t tag, const Decl &unit, std::initializer_list<Import> imports = {},
                   std::uint8_t end = 0x63);
  UnitWriter &importItem(const Import &item);
  // '5': the header and the packed value; the 'c' and 'j' bytes after it are the test's.
  UnitWriter &symbol(const Decl &decl, std::uint64_t value);
  // '%': type index, the second value, then n = 0 and the packed signed value, or n bytes.
  UnitWriter &constant(const Decl &decl, std::uint64_t typeIndex, std::int64_t value,
                       std::uint64_t unknown = 0);
  UnitWriter &constantBytes(const Decl &decl, std::uint64_t typeIndex,
                            const std::vector<std::uint8_t> &value, std::uint64_t unknown = 0);
  // The variable layout (header, packed type index, packed signed offset) under its tag; the
  // trailer is the test's: additional() or u8('j'). param and local are the sub-records of
  // a routine record.
  UnitWriter &variable(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0);  // 0x20
  UnitWriter &typedConstant(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset); // 0x27
  UnitWriter &specialVariable(const Decl &decl, std::uint64_t typeIndex,
                              std::int64_t offset = 0);                                  // 0x37
  UnitWriter &param(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0); // 0x21
  UnitWriter &local(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0); // 0x20
  // '6' and the seven packed values of an additional record (the sixth is the extra size).
  UnitWriter &additional(const std::vector<std::uint64_t> &values);
  // --- type records ---
  // Type definitions: the tag, the packed header dataSize, size, extra (0), dataOffset (0),
  // then the fields of the kind with every unused value 0.
  UnitWriter &voidType(); // 0x40
  UnitWriter &enumType(std::uint64_t baseType, std::int64_t low, std::int64_t high,
                       std::uint64_t dataSize = 0, std::uint64_t size = 1); // 'C'
  // tag 'B', 'D', 'Q' or 'V'.
  UnitWriter &range(std::uint8_t tag, std::int64_t low, std::int64_t high,
                    std::uint64_t size = 4, std::uint64_t dataSize = 0);
  UnitWriter &setType(std::uint64_t elementType, std::uint64_t size = 4);           // 'J'
  UnitWriter &arrayType(std::uint64_t indexType, std::uint64_t elementType,
                        std::uint8_t flags = 0, std::uint64_t size = 0);            // 'L'
  UnitWriter &shortString(std::uint64_t size, std::uint64_t extra1 = 0);            // 'K'
  // '*': name and flags (the hash when flag1 has 0x40), the type index, and the optional 0x6B
  // marker.
  UnitWriter &typeDeclaration(std::string_view name, std::uint64_t flag1,
                              std::uint64_t typeIndex, bool withK = false, std::uint32_t hash = 0);
  // --- routine, fixup and code-line records ---
  // '(': the header, the six packed values and, when not 0, the calling-convention byte. The
  // nested param() and local() records, routineEnd() and the trailing items are the test's.
  struct Routine {
    std::uint64_t value1 = 0, codeSize = 0, value3 = 0, value4 = 0, resultType = 0, value6 = 0;
    std::uint8_t convention = 0;
  };
  UnitWriter &routine(const Decl &decl, const Routine &values); // 0x28
  UnitWriter &routineEnd() { return u8(0x63); }
  // The items by their code block offsets, which are written as distances (with wrap-around).
  struct FixupRow {
    std::uint64_t codeOffset;
    std::uint8_t flag;
    std::uint64_t symbolIndex;
  };
  UnitWriter &fixups(const std::vector<FixupRow> &items); // 0x6D
  struct CodeLineRow {
    std::uint64_t lineNo, codeOffset;
  };
  UnitWriter &codeLines(const std::vector<CodeLineRow> &items); // 0x90
  // --- debug table records ---
  // Each table is a packed count and its items, every value a packed integer in its shortest
  // form (stackFrame signed).
  struct LineRangeRow {
    std::uint64_t startLine, lineCount, fileIndex;
  };
  struct StructScopeRow {
    std::uint64_t type, variable, offset, lineStart, lineCount;
  };
  struct SymbolInfoRow {
    std::uint64_t symbolIndex, member, define;
    std::vector<std::uint64_t> lineNumbers; // written as their number before define, then them
  };
  struct LocalVariableRow {
    std::uint64_t symbolIndex, offset;
    std::int64_t stackFrame;
  };
  UnitWriter &lineRanges(const std::vector<LineRangeRow> &items);                         // 0x91
  UnitWriter &structScopes(const std::vector<StructScopeRow> &items);                     // 0x92
  UnitWriter &symbolInfos(std::uint64_t second, const std::vector<SymbolInfoRow> &items); // 0x93
  UnitWriter &localVariables(const std::vector<LocalVariableRow> &items);                 // 0x94

  // --- numbering and additional information (unitwriter_numbering.cpp) ---
  UnitWriter &numbering(std::int64_t value); // 0x9E + ps
  // 0x9C with one kind-1 item: symbol, F = 0x800000 in its 4-byte form, owner type, 0xFF.
  UnitWriter &memberInfo(std::uint64_t symbol, std::uint64_t ownerType);
  // 0x98 or 0x9A and its two packed values.
  UnitWriter &valuePair(std::uint8_t tag, std::uint64_t first, std::uint64_t second);
  // 0x9C with one kind-1 item holding the body of an inline routine (unitwriter_inline.cpp):
  // symbol, F (0xC0000, or 0x8C0000 and the owner type; + 1 and the deprecation text when
  // deprecated), pu 0, pu 7, the node bytes after their size, six pu, the table count, the
  // source line, pu, the line values after their count (u32 each), per symbol an entry (its
  // number, five pu 0 but the fourth, which counts the entry's further values, and those), the
  // items after the table (their count, then each its kind and values), pu 0 (no groups), a
  // u32 in its 0F form, 0xFF.
  struct InlineRoutine {
    std::vector<std::uint8_t> nodes;
    std::vector<std::uint32_t> lineValues;
    std::vector<std::uint64_t> symbols;
    bool hasOwner = false;
    std::uint64_t ownerType = 0;
    // By entry of symbols; entries past its end have none.
    std::vector<std::vector<std::uint64_t>> entryExtras = {};
    // Each item: its kind, then its values.
    std::vector<std::vector<std::uint64_t>> references = {};
    std::optional<std::string_view> deprecation = {};
  };
  UnitWriter &inlineRoutineInfo(std::uint64_t symbol, const InlineRoutine &body);

  // --- routine sub-records, DLL records and 'n' imports (unitwriter_routines.cpp) ---
  // The variable layout under sub-tag 0x22 (var/out parameter), 0x23 (result) or 0x24
  // (absolute); the trailer is the test's.
  UnitWriter &varParam(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0);
  UnitWriter &result(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0);
  UnitWriter &localAbsolute(const Decl &decl, std::uint64_t typeIndex, std::int64_t value = 0);
  // 0x2B: a name and three packed values, no hash.
  UnitWriter &label(std::string_view labelName, std::uint64_t value1 = 0, std::uint64_t value2 = 0,
                    std::uint64_t value3 = 0);
  // '(' named "..": the header without hash and three packed values (the second the size).
  UnitWriter &linkedCode(std::uint64_t codeSize, std::uint64_t value1 = 0,
                         std::uint64_t value3 = 1);
  // 'h' (or 'o' with delayed): the DLL name, six packed 0, each import, then 0x63. A 'g'
  // import is name, u32 stamp and optional 0x9F + u32; a 0xB0 import name, u32, pu value.
  struct DllImport {
    std::string_view name;
    std::uint32_t stamp = 0;
    bool extended = false;
    std::uint32_t extraValue = 0;
  };
  UnitWriter &dll(std::string_view dllName, std::initializer_list<DllImport> imports,
                  bool delayed = false);
  // An 'n' import of a uses record: sub-tag, name, packed value, u32 stamp.
  UnitWriter &namedTypeImport(std::string_view importName, std::uint64_t value,
                              std::uint32_t stamp = 0);

  // --- linked files and top-level declarations (unitwriter_files.cpp) ---
  // 'r', 'q' and 'v' in the source-file layout ('v' with the time stamp 0).
  UnitWriter &resourceFile(std::string_view fileName, std::uint64_t number,
                           std::uint32_t modifiedAt = kCompiledAt); // 0x72
  UnitWriter &objectFile(std::string_view fileName, std::uint64_t number,
                         std::uint32_t modifiedAt = kCompiledAt);                // 0x71
  UnitWriter &inlineSourceFile(std::string_view fileName, std::uint64_t number); // 0x76
  UnitWriter &hppEmit(std::string_view text, std::uint8_t placement = 0);        // 0xA0
  // '&': header, type index, value; the trailers are the test's.
  UnitWriter &classSymbol(const Decl &decl, std::uint64_t typeIndex, std::uint64_t value = 0);
  // '3', '2' and top-level '$' in the variable layout.
  UnitWriter &resourceString(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0);
  UnitWriter &threadVar(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0);
  UnitWriter &absoluteVariable(const Decl &decl, std::uint64_t typeIndex, std::int64_t value);
  // The '%' record named "." that holds a resourcestring's text: u32 length, UTF-16LE, 00 00.
  UnitWriter &resourceStringText(std::u16string_view text, std::uint64_t typeIndex = 2);
  // 0xA1: one case of a variant part, its four values (end offset, tag type, first field
  // from 1, field count) and its labels after their count; the nested nodes and the closing
  // 0xA2 are the test's.
  struct LayoutCase {
    std::uint64_t endOffset = 0, tagType = 0, firstField = 0, fieldCount = 0;
    std::vector<std::int64_t> labels;
  };
  UnitWriter &layoutNode(const LayoutCase &node);
  // 0xA6: one '*' member record (header without hash, type index) per parameter, then 0x63.
  struct GenericParameter {
    std::string_view name;
    std::uint64_t typeIndex;
  };
  UnitWriter &genericParameters(std::initializer_list<GenericParameter> parameters);
  // 'Y': the type of a generic parameter: header (dataSize 0, size 4, extra the parameter's
  // symbol number, dataOffset 0), the constraint types after their count, the flags.
  UnitWriter &typeParameter(std::uint64_t parameterSymbol,
                            const std::vector<std::uint64_t> &constraintTypes = {},
                            std::uint64_t flags = 0);
  // 0xA5 0xA8 and the symbol number of the first parameter of a generic list.
  UnitWriter &genericContext(std::uint64_t parameterSymbol);
  UnitWriter &packageExport(std::string_view exportName, std::uint64_t symbolIndex,
                            std::uint64_t value = 0); // 'i'

  // --- pointer, class, record, interface and procedural types (unitwriter_types6.cpp) ---
  // Each writes the tag and the common header dataSize, size, extra (0), dataOffset (0).
  UnitWriter &booleanType(std::uint64_t selfIndex);                                  // 'A' 0 .. 1
  UnitWriter &pointerType(std::uint64_t baseType, std::uint64_t dataSize = 0);       // 'E'
  UnitWriter &dynamicArrayType(std::uint64_t arrayType, std::uint64_t dataSize = 0); // 'X'
  UnitWriter &floatType(std::uint64_t size, std::uint8_t kind);                      // 'I'
  // 'G': the body's type index and the VMT length; with dataSize not 0 and the VMT length 0,
  // a class reference to the class that bodyType names.
  UnitWriter &classType(std::uint64_t bodyType, std::uint64_t vmtLength,
                        std::uint64_t dataSize = 0);
  // 'F' up to and with the interface count (no entries); members, 0x63 and trailers follow.
  // With the tag 'W' a class helper's body: the helped type and 0 after the end value 4041.
  static constexpr std::uint8_t kClassHelperTag = 0x57;
  struct ClassBody {
    std::uint64_t dataSize = 0;
    std::uint8_t alignment = 0x83; // {$A8}; 0xA0 packed
    std::uint64_t parentType = 0, value4 = 0, instanceSize = 4, vmtSymbol = 0;
    std::uint64_t interfaceCount = 0;
    std::uint8_t tag = 0x46;
    std::uint64_t helpedType = 0;
  };
  UnitWriter &classBody(const ClassBody &body);
  // 'M' up to its members; 'T' up to its interface count (GUID bytes in file order).
  UnitWriter &recordType(std::uint64_t size, std::uint64_t dataSize = 0);
  UnitWriter &interfaceType(const std::vector<std::uint8_t> &guid, std::uint64_t dataSize = 0);
  // 'H' up to its parameter records: the two values, the convention byte when not 0, 'j'.
  UnitWriter &procedureType(std::uint64_t size, std::uint64_t resultType,
                            std::uint8_t convention = 0, bool marker = true);
  // Members: the header without hash, then the fields of the kind.
  UnitWriter &fieldMember(std::string_view memberName, std::uint64_t flag2, std::uint64_t typeIndex,
                          std::int64_t offset); // ','
  UnitWriter &methodMember(std::uint8_t tag, std::string_view memberName, std::uint64_t flag1,
                           std::int64_t slot, std::uint64_t routine, std::uint64_t flags,
                           const std::vector<std::uint8_t> &extra = {}); // '.' '/' '0'
  UnitWriter &propertyMember(std::string_view memberName,
                             const std::vector<std::uint64_t> &values); // '1', 9 pu
  // '.' '/' '0' with a chosen flag2 (visibility, 0x10 class member) (unitwriter_methods.cpp).
  UnitWriter &methodMemberWith(std::uint8_t tag, std::string_view memberName, std::uint64_t flag1,
                               std::uint64_t flag2, std::int64_t slot, std::uint64_t routine,
                               std::uint64_t flags, const std::vector<std::uint8_t> &extra = {});
  // 'J' whose members start at byte firstByte of the element type's range.
  UnitWriter &setTypeFrom(std::uint64_t elementType, std::uint8_t firstByte, std::uint64_t size);
  // 'Z': the common header (size 4), 0, the generic, the type arguments, the instance type.
  UnitWriter &genericInstanceType(std::uint64_t generic,
                                  const std::vector<std::uint64_t> &arguments,
                                  std::uint64_t instance);

  // --- interface and record types with chosen header values (unitwriter_interfaces.cpp) ---
  // 'T' up to its interface count (none): parent type, method count, GUID bytes in file order,
  // flags (0x01 GUID, 0x02 dispinterface, 0x40 method reference).
  struct InterfaceHead {
    std::uint64_t parentType = 0, methodCount = 3;
    std::vector<std::uint8_t> guid = std::vector<std::uint8_t>(16);
    std::uint64_t flags = 0, dataSize = 0;
  };
  UnitWriter &interfaceTypeWith(const InterfaceHead &head);
  // 'M' up to its members, with its alignment byte and its layout-flag byte.
  UnitWriter &recordTypeWith(std::uint64_t size, std::uint8_t alignment, std::uint8_t layoutFlags);
  // '1' of a dispinterface (flag2 13): type index, access value, dispatch number as a u32.
  UnitWriter &dispatchPropertyMember(std::string_view memberName, std::uint64_t typeIndex,
                                     std::uint64_t access, std::uint32_t dispId);

  // --- members with chosen flags, interface entries (unitwriter_classes.cpp) ---
  // A member: sub-tag, the header without hash, then the packed unsigned values of its kind
  // (',' type and offset; '1' nine values; '-' type and value2; '*' type).
  UnitWriter &memberWith(std::uint8_t tag, std::string_view memberName, std::uint64_t flag1,
                         std::uint64_t flag2, const std::vector<std::uint64_t> &values);
  // One interface entry of a class body, without method resolution clauses.
  UnitWriter &interfaceEntry(std::uint64_t interfaceType, std::uint64_t tableOffset);

  // --- records of the compiler's library (unitwriter_library.cpp) ---
  // A type record: the tag, the common header (dataSize 0, size, extra 0, dataOffset 0),
  // then packed values ('R', '[' and 'U' four, 'S' one, 'P' none, 'Y' n, n values, one).
  UnitWriter &valuesType(std::uint8_t tag, std::uint64_t size,
                         const std::vector<std::uint64_t> &values);
  // ')': name, three packed flag words and never a hash, then the six packed values; the
  // parameter records and 0x63 are the test's.
  UnitWriter &intrinsic(std::string_view intrinsicName, std::uint64_t flag1,
                        const std::vector<std::uint64_t> &values);
  // 0xA3 and the symbol number of a member of a type before, in a member list.
  UnitWriter &memberReference(std::uint64_t symbol);

  const std::vector<std::uint8_t> &data() const { return data_; }
  // The data as the compiler writes the file: the header's file size is the length. Units read
  // from files are held to it; data() leaves whatever header() was given.
  std::vector<std::uint8_t> file() const;
  std::size_t size() const { return data_.size(); }

private:
  std::vector<std::uint8_t> data_;
};

} // namespace unitrev::test
