// The inline-assembler listing of one routine's machine code: a line per instruction labelled
// with its offset, symbol names from the unit's fixups in place of operands, labels for branch
// targets, line comments around the compiler's exception frames, the table after a jump to
// System.@HandleOnException as dd lines, and the bytes after the last return as db lines.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/code/fixupsinrange.hpp"
#include "parsers/code/linebuffer.hpp"
#include "parsers/code/operandnames.hpp"
#include "parsers/code/x86decoder.hpp"
#include "reader/dcuparser.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev {

class FixupsParser;
class FunctionDefineParser;
class StringLiteral;

class CodeListing {
public:
  explicit CodeListing(const FunctionDefineParser &routine);

  // Appends the listing to lines. Never reads outside code; when an instruction cannot be
  // decoded, writes a console line and ends the listing there. Once per object.
  void write(DcuStringArray &lines);

private:
  // A routine with nothing to name passes each line on as it is made. Otherwise the lines are
  // held in one buffer and passed on once the whole code is listed: only then are the names
  // of the instructions certain (a loop's jump back to its start comes after the start).
  struct Line {
    enum class Kind : std::uint8_t { Instruction, Data, Comment } kind;
    std::uint32_t begin;
    std::uint32_t end;
    // Instruction lines: where the names of what it touches go.
    std::uint32_t namesAt;
  };

  struct Marker {
    std::uint32_t offset;
    std::string_view text;
  };

  // The buffers that grow with a routine's code, kept by each thread from one listing to the
  // next: once they have grown, listing a routine allocates nothing for its lines.
  struct Buffers {
    LineBuffer text;
    std::vector<Line> lines;
    std::vector<OperandNames::Step> steps;
    std::vector<std::uint32_t> targets;
    // A held line with its names put in, and the names.
    std::string named;
    std::string name;
    bool inUse = false;
  };
  // The thread's buffers, cleared, for as long as the listing lives; buffers of its own while
  // another listing of the thread uses those.
  class BuffersLease {
  public:
    BuffersLease();
    // Lets the thread's buffers go, and their memory when a long routine made them large.
    ~BuffersLease();
    BuffersLease(const BuffersLease &) = delete;
    BuffersLease &operator=(const BuffersLease &) = delete;
    Buffers &buffers() const { return *buffers_; }

  private:
    static Buffers &threadBuffers();

    std::unique_ptr<Buffers> own_;
    Buffers *buffers_;
  };

  std::uint64_t remaining() const { return code_.size() - pos_; }
  // True when count bytes starting at pos + at lie inside the code.
  bool fits(std::uint64_t at, std::uint64_t count) const {
    return at <= remaining() && count <= remaining() - at;
  }
  bool bytesAre(std::uint64_t at, ByteView expected) const;
  std::uint32_t wordAt(std::uint64_t offset) const;
  void addTarget(std::uint32_t offset);
  void addMarker(std::uint32_t offset, std::string_view text);

  // Lists the code into the buffer.
  void listCode();
  // Passes the held lines on, with the names.
  void passHeldLinesOn();
  void addLineComment(std::string_view text);
  // The console line of an instruction at pos that cannot be decoded.
  void reportDecodingFailure(DecodeStatus status) const;
  void writeMarkers();
  void matchFrameSetup();
  void matchFrameRemoval();
  void matchFinallyExit();
  // The fixups of count bytes (at most an instruction's) from offset in the routine, valid
  // until the next call; offsets must not go back.
  std::span<const FixupItem> fixupsAt(std::uint32_t offset, std::uint32_t count);
  // Sets operandFixups_ and looseFixups_ for the instruction at pos.
  void findFixups();
  // The fixup's symbol name as the listing writes it; valid until the next call.
  std::string_view symbolOf(const FixupItem &fixup);
  // The symbol with its addend (Name+10h), or the label the addend gives inside the routine.
  void appendTarget(const FixupItem &fixup, std::uint32_t addend);
  // The fixup names the routine's own code.
  bool isSelf(const FixupItem &fixup) const;
  // An operand points at offset in the routine: a string literal's text gets a comment, and
  // what the code reads (isRead) further on is listed as data.
  void noteReference(std::uint32_t offset, bool isRead);
  // The text of the instruction at pos, after its label.
  void buildText();
  bool sizeIsImplied(const DecodedOperand &memory) const;
  // The 32-bit value in the operand's field of the instruction at pos.
  std::uint32_t fieldValue(const DecodedOperand &operand) const;
  void appendMemory(const DecodedOperand &operand, const FixupItem *fixup);
  void appendOperands();
  // The comments of the instruction: the text of a literal it points at, the names of what
  // it touches, in debug mode the number and name of each fixup.
  void appendComments();
  // A line is its label, a colon and a tab, then what the caller appends to line_.
  void startLine(std::uint32_t offset);
  void finishLine(Line::Kind kind = Line::Kind::Data);
  // The debug bytes, then the line is done.
  void finishInstructionLine(std::uint32_t start);
  // Whether the instruction at pos calls one of System's helpers of dynamic calls.
  OperandNames::DynamicCall dynamicCall();
  bool isOnExceptionJump() const;
  bool writeOnExceptionTable();
  // A dd line for a data word at pos that a fixup names; false when there is none.
  bool writeDataWord();
  // The data lines of a piece that the code reads, when one starts at pos; false otherwise.
  bool writeDataRun();
  bool isTarget(std::uint32_t offset) const;
  // Data lines from pos to end: string literals with their text, other bytes in db lines.
  void writeData(std::uint32_t end);
  void writeStringLiteral(const StringLiteral &literal);
  // db lines of up to kBytesPerLine bytes from pos to end, the comment on the first.
  void writeByteLines(std::uint32_t end, std::string_view firstComment = {});
  void appendByte(std::uint8_t byte);
  // The bytes after the last return.
  void writeDataLines();

  const DcuParser &unit_;
  const Settings &settings_;
  const FixupsParser *fixups_;
  // The fixups inside the code, and the first of them not behind pos.
  FixupsInRange routineFixups_;
  FixupsInRange::const_iterator nextFixup_;
  // What fixupsAt found last, one fixup per offset.
  std::vector<FixupItem> fixupsHere_;
  const FunctionDefineParser &routine_;
  // The number by which fixups name the routine's code.
  std::uint64_t selfSymbol_;
  // Of code's first byte in the unit's code block, where the fixups are keyed.
  std::uint64_t codeOffset_;
  ByteView code_;
  BuffersLease buffers_;
  OperandNames names_;
  // The lines wait for the names.
  bool held_;
  DcuStringArray *out_ = nullptr;

  std::uint32_t pos_ = 0;
  // The listing goes on past a return while a handler, block end or branch target recorded
  // so far lies behind it; only the furthest one matters for that. -1: none recorded.
  std::int64_t furthestTarget_ = -1;
  // Marker texts waiting for an instruction to start at their offset, in the order written.
  std::vector<Marker> markers_;
  // Every target recorded, for the end of a data run.
  std::vector<std::uint32_t> &targets_;
  // Offsets further on where the code reads data of its own.
  std::vector<std::uint32_t> dataStarts_;
  // The text comment of the instruction being built ('text' of a literal it points at).
  std::string comment_;
  DecodedInstruction instruction_;
  // The fixup in each operand's field of the instruction at pos, and those lying elsewhere.
  std::array<const FixupItem *, DecodedInstruction::kMaxOperands> operandFixups_{};
  std::vector<const FixupItem *> looseFixups_;
  // The names symbolOf found, views of the unit's, by the low bits of the symbol's number: a
  // routine calls and loads the same few symbols again and again. The generic instance's name
  // made last is kept apart, in the listing's own string.
  struct CachedSymbol {
    std::uint64_t index = ~std::uint64_t{0};
    std::string_view name;
  };
  std::array<CachedSymbol, 32> symbolCache_{};
  std::uint64_t instanceSymbolIndex_ = ~std::uint64_t{0};
  std::string instanceSymbol_;
  // The lines held, one after the other, or only the current one; the current one starts at
  // lineStart_, the text of its instruction after the label at textStart_. Where the names go
  // in the line.
  LineBuffer &line_;
  std::size_t lineStart_ = 0;
  std::size_t textStart_ = 0;
  std::size_t namesAt_ = 0;
  std::vector<Line> &lineIndex_;
  // What the names need of each instruction line, in order, when anything can be named.
  std::vector<OperandNames::Step> &steps_;
  // "dd " and "db ", filled like a mnemonic.
  std::string dd_;
  std::string db_;
};

} // namespace unitrev
