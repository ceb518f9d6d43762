// Writes unit files for tests byte by byte: the 17-byte header, packed integers in every
// form, names and the name-and-flags header, and one helper per record kind, so that each
// test shows the bytes it is about.
#pragma once

#include <cstdint>
#include <initializer_list>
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
  UnitWriter &variable(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0); // 0x20
  UnitWriter &typedConstant(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset); // 0x27
  UnitWriter &specialVariable(const Decl &decl, std::uint64_t typeIndex,
                              std::int64_t offset = 0);                                   // 0x37
  UnitWriter &param(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0);  // 0x21
  UnitWriter &local(const Decl &decl, std::uint64_t typeIndex, std::int64_t offset = 0);  // 0x20
  // '6' and the seven packed values of an additional record (the sixth is the extra size).
  UnitWriter &additional(const std::vector<std::uint64_t> &values);
  // --- type records ---
  // Type definitions: the tag, the packed header dataSize, size, extra (0), dataOffset (0),
  // then the fields of the kind with every unused value 0.
  UnitWriter &voidType();                                                           // 0x40
  UnitWriter &enumType(std::uint64_t baseType, std::int64_t low, std::int64_t high,
                       std::uint64_t dataSize = 0, std::uint64_t size = 1);        // 'C'
  // tag 'B', 'D', 'Q' or 'V'.
  UnitWriter &range(std::uint8_t tag, std::int64_t low, std::int64_t high,
                    std::uint64_t size = 4, std::uint64_t dataSize = 0);
  UnitWriter &setType(std::uint64_t elementType, std::uint64_t size = 4);           // 'J'
  UnitWriter &arrayType(std::uint64_t indexType, std::uint64_t elementType,
                        std::uint8_t flags = 0, std::uint64_t size = 0);            // 'L'
  UnitWriter &shortString(std::uint64_t size, std::uint64_t extra1 = 0);            // 'K'
  // '*': name and flags, the type index, and the optional 0x6B marker.
  UnitWriter &typeDeclaration(std::string_view name, std::uint64_t flag1,
                              std::uint64_t typeIndex, bool withK = false);
  // --- routine, fixup and code-line records ---
  // '(': the header, the six packed values and, when not 0, the calling-convention byte. The
  // nested param() and local() records, routineEnd() and the trailing items are the test's.
  struct Routine {
    std::uint64_t value1 = 0, codeSize = 0, value3 = 0, value4 = 0, resultType = 0, value6 = 0;
    std::uint8_t convention = 0;
  };
  UnitWriter &routine(const Decl &decl, const Routine &values);                       // 0x28
  UnitWriter &routineEnd() { return u8(0x63); }
  // The items by their code block offsets, which are written as distances (with wrap-around).
  struct FixupRow {
    std::uint64_t codeOffset;
    std::uint8_t flag;
    std::uint64_t symbolIndex;
  };
  UnitWriter &fixups(const std::vector<FixupRow> &items);                             // 0x6D
  struct CodeLineRow {
    std::uint64_t lineNo, codeOffset;
  };
  UnitWriter &codeLines(const std::vector<CodeLineRow> &items);                       // 0x90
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
  UnitWriter &lineRanges(const std::vector<LineRangeRow> &items);                    // 0x91
  UnitWriter &structScopes(const std::vector<StructScopeRow> &items);                // 0x92
  UnitWriter &symbolInfos(std::uint64_t second, const std::vector<SymbolInfoRow> &items); // 0x93
  UnitWriter &localVariables(const std::vector<LocalVariableRow> &items);            // 0x94

  const std::vector<std::uint8_t> &data() const { return data_; }
  std::size_t size() const { return data_.size(); }

private:
  std::vector<std::uint8_t> data_;
};

} // namespace unitrev::test
