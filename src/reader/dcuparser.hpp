// One unit file in memory: the bounds-checked primitive reads (a ByteReader), the record loop
// that turns the records into parser objects, the unit model those objects are registered in,
// and the lookups by symbol and type index that every parser's text goes through.
//
// Container layout: u32 magic 0x1600034B, u32 file size, u32 DOS date-time of the
// compilation, u32 and u8 ignored, then records (a tag byte and a body without length) up to
// the end-of-unit record 0x61.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "driver/common.hpp"
#include "reader/bytereader.hpp"
#include "reader/symboltable.hpp"

namespace unitrev {

class BaseParser;
class ClassMembers;
class NameParser;
class UseParser;
class SourceFileParser;
class DcuFlagsParser;
class FixupsParser;
class CodeLinesParser;
class LineRangesParser;
class StructScopesParser;
class SymbolInfosParser;
class LocalVariablesParser;
class DllImportParser;
class MethodMemberParser;
class GenericParametersParser;
class ImportBaseParser;
class UsedUnits;
struct ResolvedType;

inline constexpr std::uint32_t kUnitMagic = 0x1600034B;

class DcuParser : public ByteReader {
public:
  explicit DcuParser(const Settings &settings);
  ~DcuParser();
  DcuParser(const DcuParser &) = delete;
  DcuParser &operator=(const DcuParser &) = delete;

  // The whole unit text (header comment, unit line, both sections, "end." and, in debug
  // mode, the tables).
  std::string toString() const;

  // Lookups of the unit model. Indexes of symbols and types count from 1; whatever does not
  // resolve gives "Unknown" (or nullptr).
  std::string charLiteral(std::uint8_t c) const;
  std::string sourceFileName(std::uint32_t index) const;
  std::string_view symbolName(std::uint64_t index) const;
  BaseParser *typeAt(std::uint64_t index) const;
  std::string typeName(std::uint64_t index) const;
  std::string typeDefinition(std::uint64_t index) const;
  // The value at bytes[offset] as Pascal text, by the type's index or by a basic type name.
  // Enumeration and integer-subrange values take the whole length of bytes as their width.
  std::string decodeValue(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const;
  std::string ordinalValueText(std::uint64_t typeIndex, std::uint64_t value) const;
  std::string decodeValueByName(std::string_view typeName, ByteView bytes,
                                std::uint64_t offset) const;
  // The DLL import of that name with the lowest symbol number, nullptr when there is none.
  const DllImportParser *dllImportNamed(std::string_view name) const;
  // The first method member of the structured type owner that names the routine's symbol
  // number, nullptr when there is none.
  const MethodMemberParser *methodMemberOf(const BaseParser *owner, std::uint64_t routine) const;
  // The type of another unit that an imported type index stands for, as the used units of the
  // run tell it; nothing when the index is no type import, or its unit or name is not at hand.
  ResolvedType importedType(std::uint64_t typeIndex) const;
  // Why an import does not resolve ("unit X not found", "hash mismatch ...", "N not in X", a
  // unit that failed to read, or one that disagrees with the hash of another import: a unit
  // compiled from other source than this unit saw is not used at all); empty when it
  // resolves, or when the run has no used units.
  std::string importProblem(const ImportBaseParser &import) const;
  // The used units of the run that imports are resolved against; none by default.
  void useUnits(UsedUnits *units) { usedUnits_ = units; }
  UsedUnits *usedUnits() const { return usedUnits_; }

  // Reads the whole file; fails with the file system's error. A file whose magic is not a
  // unit's, or whose length is not the size its header states, fails with a DcuException
  // before more than the first bytes are read.
  void load(const std::string &fileName);
  // The bytes of a unit file as load has read them: held to the size in their header, then
  // given to init. The fuzzer enters here, so it takes the path of a file.
  void loadBytes(std::vector<std::uint8_t> bytes);
  // The bytes of a unit file as load reads them, failing the same way.
  static std::vector<std::uint8_t> readFile(const std::string &fileName);
  // Checks the header and runs the record loop up to the end-of-unit record; data that ends
  // before it fails. Called once, after load or init. Bytes given to init are not held to
  // the size in their header: that size describes the file, which load compares.
  void parse();
  void init(std::vector<std::uint8_t> bytes);
  // The output file's bytes: the UTF-8 byte order mark when the BOM setting is on, then the
  // unit text, written to out as they are made.
  void write(std::ostream &out) const;
  // Writes them through a temporary file in the same folder, renamed over the target when
  // complete (AtomicFile).
  void save(const std::string &fileName) const;

  // The primitive reads are the ByteReader's; this one also decodes the word.
  DosDateTime readDosDateTime();

  // The piece of the code block at offset with size bytes; fails with a DcuException naming
  // the owner when it reaches past the end of the block.
  ByteView codeBlockPiece(std::uint64_t offset, std::uint64_t size, std::string_view owner) const;

  const Settings &settings() const { return settings_; }
  const std::vector<std::uint8_t> &data() const { return data_; }

  // Creates a parser object owned by this unit; the caller registers it, then parses it.
  // The objects lie back to back in large blocks of the unit's, without an allocation of
  // their own: most records are small, and an allocation's overhead was a good part of them.
  // Only those that own memory of their own are noted to be destroyed with the unit; the
  // others (most records: names, numbers and views into the unit) need no destructor.
  template <class T> T *create() {
    if constexpr (std::is_trivially_destructible_v<T>) {
      return new (records_.allocate(sizeof(T), alignof(T))) T();
    } else {
      owned_.push_back({}); // the room first: a full vector must not lose the object
      T *object = new (records_.allocate(sizeof(T), alignof(T))) T();
      owned_.back() = {object, [](BaseParser *record) { static_cast<T *>(record)->T::~T(); }};
      return object;
    }
  }

  // Symbol numbers: a record takes the next number of the sequence (its position in
  // symbols, from 1), passing over reserved and already given numbers; after
  // setNumbering(v) with v >= 0 the records take v, v + 1, ... instead, without advancing
  // the sequence, until setNumbering(-1). A number given twice fails naming the record.
  void addSymbol(BaseParser *record);
  // The numbering record 0x9E: v >= 0 numbers the next records from v, -1 ends this.
  void setNumbering(std::int64_t value);
  // While the next number of the sequence is one of numbers, it is kept free (a hole,
  // "Unknown" in lookups) and the sequence passes over it.
  void reserveSymbols(std::span<const std::uint64_t> numbers);
  // A number that a record names before the record that takes it is read (the routine of a
  // delayed import, a property accessor declared later): the sequence passes over it, and a
  // numbering record gives it to its record later. Numbers already passed or given are left
  // as they are.
  void reserveSymbol(std::uint64_t number, const BaseParser *by);
  // The record that reserved the number, or nullptr.
  const BaseParser *reservedBy(std::uint64_t number) const;
  // The symbol number of a record, 0 when it has none.
  std::uint64_t symbolNumber(const BaseParser *record) const;
  // Give a record the next type number (its position in types, from 1).
  void addType(BaseParser *record) { types.push_back(record); }

  // Generic declarations. A generic context record of kind 0xA8 right after a type
  // definition at the top level names the generic parameter list that the type is declared
  // with, by the symbol number of the list's first parameter (TPair<TKey,TValue>: its
  // fields' types are the parameters of the list so named). noteGenericContext gives the
  // number to the top-level type definition that ended where the context record at starts.
  void noteGenericContext(std::uint32_t at, std::uint64_t parameterSymbol);
  // The lists by the symbol numbers of their parameters.
  void addGenericParameter(const BaseParser *parameter, const GenericParametersParser *list);
  const GenericParametersParser *genericParameters(std::uint64_t parameterSymbol) const;
  // The names of the unit's generic parameters.
  const std::unordered_set<std::string_view> &genericParameterNames() const {
    return genericParameterNames_;
  }
  // The unit's classes and interfaces as the names of the listings look them up; made on
  // first use, after parse.
  const ClassMembers &classMembers() const;

  // The unit model. Collections hold pointers to objects owned by this unit.
  std::uint32_t version = 0;
  std::uint32_t magic = 0;
  std::uint32_t fileSize = 0;
  DosDateTime compiledAt;
  std::string unitName;
  DcuFlagsParser *dcuFlags = nullptr;
  std::vector<BaseParser *> declarations;
  std::vector<BaseParser *> blockOwners;
  std::vector<SourceFileParser *> sourceFiles;
  SymbolTable symbols;
  std::vector<BaseParser *> types;
  std::vector<UseParser *> uses;
  // Top-level records that only annotate others or the numbering (0x9C, 0x9E, 0x98, 0x9A),
  // in record order; the debug tables show them.
  std::vector<BaseParser *> annotations;
  // The top-level numbering records by their offsets (their values are read again for the
  // tables): a unit may be little else, and an object each took many times their two bytes.
  std::vector<std::uint32_t> numberings;
  // The value of the numbering record at that offset.
  std::int64_t numberingAt(std::uint32_t offset) const;
  ByteView codeBlock;
  std::uint32_t codeBlockOffset = 0;
  FixupsParser *fixups = nullptr;
  CodeLinesParser *codeLines = nullptr;
  LineRangesParser *lineRanges = nullptr;
  StructScopesParser *structScopes = nullptr;
  SymbolInfosParser *symbolInfos = nullptr;
  LocalVariablesParser *localVariables = nullptr;

private:
  // The header's magic and the file size it states end here.
  static constexpr std::size_t kSizeEnd = 8;
  // Refuses the file from its first bytes (as many of them as it has, up to kSizeEnd) and
  // its length.
  static void checkStart(ByteView start, std::uint64_t length);
  void readHeader();
  void readCodeBlock();
  // Hands the owners their pieces of the code block read last, once.
  void placeCodeBlock();
  void finish();
  // Builds the lookups by name and by member that the texts ask for once per declaration,
  // so that no text walks all symbols or members for each routine.
  void indexLookups();
  // Moves the sequence past the numbers taken or reserved.
  void skipTakenSymbols();
  // Why the used unit of a uses record is not used: the first of its imports whose hash it
  // disagrees with; empty when it agrees with all. Worked out once per uses record.
  const std::string &disagreement(const UseParser &use) const;

  const Settings &settings_;
  UsedUnits *usedUnits_ = nullptr;
  std::vector<std::uint8_t> data_;
  // The parser objects: made in records_, destroyed with the unit in reverse order.
  std::pmr::monotonic_buffer_resource records_;
  struct OwnedRecord {
    BaseParser *record = nullptr;
    void (*destroy)(BaseParser *) = nullptr;
  };
  std::vector<OwnedRecord> owned_;
  // The next number of the sequence, and the next one an active numbering record gives
  // (0: none active).
  std::uint64_t nextSymbol_ = 1;
  std::uint64_t givenSymbol_ = 0;
  // A code block was read and its pieces are not handed out yet.
  bool codeBlockPending_ = false;
  mutable std::unordered_map<const UseParser *, std::string> disagreements_;
  // Records keep their symbol numbers themselves; those from kFarSymbol up, which only a
  // numbering record far ahead gives, are kept here.
  static constexpr std::uint32_t kFarSymbol = UINT32_MAX;
  std::unordered_map<const BaseParser *, std::uint64_t> farSymbolNumbers_;
  // Filled after parse: the DLL imports by name, and the method members by their owner and
  // the routine they name.
  std::unordered_map<std::string_view, const DllImportParser *> dllImports_;
  using MethodMemberEntry =
      std::pair<std::pair<const BaseParser *, std::uint64_t>, const MethodMemberParser *>;
  // By owner and routine, ascending.
  std::vector<MethodMemberEntry> methodMembers_;
  // Numbers reserved ahead of the sequence, and by which record; kept after they are given.
  std::unordered_map<std::uint64_t, const BaseParser *> reservations_;
  // The last top-level record read and the offset where it ended.
  BaseParser *lastRecord_ = nullptr;
  std::uint32_t lastRecordEnd_ = 0;
  std::unordered_map<std::uint64_t, const GenericParametersParser *> genericLists_;
  std::unordered_set<std::string_view> genericParameterNames_;
  mutable std::unique_ptr<ClassMembers> classMembers_;
};

// Decodes a DOS date-time (bits 25-31 year - 1980, 21-24 month, 16-20 day, 11-15 hour,
// 5-10 minute, 0-4 seconds / 2). A word that is no valid date (0, or the $FFFFFFFF that the
// compiler writes into most of its own library units) keeps only its raw value.
DosDateTime decodeDosDateTime(std::uint32_t value);

} // namespace unitrev
