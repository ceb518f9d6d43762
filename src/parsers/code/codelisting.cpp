#include "parsers/code/codelisting.hpp"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <iterator>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/types/genericinstancename.hpp"

namespace unitrev {
namespace {

// Operands start in this column of the text after the label's tab when the indent option is
// on; prefixes and mnemonics are filled up to it.
constexpr std::size_t kMnemonicWidth = 11;

// xor eax,eax; push ebp; push handler; push fs:[eax]; mov fs:[eax],esp. The handler's offset
// in the routine is the 32-bit word between the two parts.
constexpr std::array<std::uint8_t, 4> kFrameSetupHead = {0x33, 0xC0, 0x55, 0x68};
constexpr std::array<std::uint8_t, 6> kFrameSetupTail = {0x64, 0xFF, 0x30, 0x64, 0x89, 0x20};
constexpr std::uint64_t kFrameSetupSize = 14;
// xor eax,eax; pop edx; pop ecx; pop ecx; mov fs:[eax],edx; the next byte tells the block
// kind: a push of the continuation (try/finally) or a jump over the handler (try/except).
constexpr std::array<std::uint8_t, 8> kFrameRemoval = {0x33, 0xC0, 0x5A, 0x59,
                                                       0x59, 0x64, 0x89, 0x10};
// ret; jmp whose displacement a fixup fills in; then the jmp back into the finally part.
constexpr std::array<std::uint8_t, 6> kFinallyExit = {0xC3, 0xE9, 0x00, 0x00, 0x00, 0x00};

constexpr std::uint8_t kPushImmediate = 0x68;
constexpr std::uint8_t kJumpShort = 0xEB;
constexpr std::uint8_t kJumpNear = 0xE9;

constexpr std::string_view kOnExceptionHandler = "System.@HandleOnException";

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Upper-case hexadecimal with eight digits, the form of every label.
void appendHex8(std::string &text, std::uint32_t value) {
  char digits[8];
  for (int i = 7; i >= 0; --i, value >>= 4)
    digits[i] = kHexDigits[value & 0x0F];
  text.append(digits, sizeof digits);
}

void appendLabel(std::string &text, std::uint32_t offset) {
  text += "@@";
  appendHex8(text, offset);
}

// One decoder for the whole run: set up on first use, never changed afterwards.
const X86Decoder &decoder() {
  static const X86Decoder instance;
  return instance;
}

// With the indent option on, texts before the operands are filled up to the operand column.
void fillTo(std::string &text, bool indent) {
  if (indent && text.size() < kMnemonicWidth)
    text.append(kMnemonicWidth - text.size(), ' ');
}

// A number whose text starts with a letter gets a 0 in front, as an assembler needs.
bool needsLeadingZero(std::string_view number) { return !number.empty() && number[0] > '9'; }

} // namespace

CodeListing::CodeListing(const DcuParser &unit, std::string_view routineName,
                         std::uint64_t codeOffset, ByteView code)
    : unit_(unit), settings_(unit.settings()), fixups_(unit.fixups), routineName_(routineName),
      codeOffset_(codeOffset), code_(code), dd_("dd "), db_("db ") {
  if (fixups_ != nullptr && fixups_->byOffset.empty())
    fixups_ = nullptr;
  fillTo(dd_, settings_.indent);
  fillTo(db_, settings_.indent);
}

void CodeListing::write(DcuStringArray &lines) {
  lines_ = &lines;
  const X86Decoder &x86 = decoder();
  while (pos_ < code_.size()) {
    writeMarkers();
    matchFrameSetup();
    matchFrameRemoval();
    matchFinallyExit();
    const DecodeStatus status = x86.decode(code_.data() + pos_, remaining(), pos_, instruction_);
    if (status != DecodeStatus::Ok) {
      writeConsoleLine(settings_, status == DecodeStatus::OutOfBlock ? "Out of code block."
                                                                     : "Unknown opcode.");
      return;
    }
    const std::uint32_t start = pos_;
    buildText();
    addInstructionLine(start);
    pos_ += instruction_.length;
    if (isOnExceptionJump() && !writeOnExceptionTable())
      return;
    // A return ends the code unless something recorded so far is reached behind it.
    if (instruction_.isReturn && furthestTarget_ <= static_cast<std::int64_t>(start)) {
      writeDataLines();
      return;
    }
  }
}

bool CodeListing::bytesAre(std::uint64_t at, ByteView expected) const {
  return fits(at, expected.size()) &&
         std::equal(expected.begin(), expected.end(), code_.begin() + pos_ + at);
}

std::uint32_t CodeListing::wordAt(std::uint64_t offset) const {
  const std::uint8_t *p = code_.data() + offset;
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void CodeListing::addTarget(std::uint32_t offset) {
  furthestTarget_ = std::max<std::int64_t>(furthestTarget_, offset);
}

void CodeListing::addMarker(std::uint32_t offset, std::string_view text) {
  markers_.push_back({offset, text});
}

void CodeListing::writeMarkers() {
  if (markers_.empty())
    return;
  // pos only grows, so markers behind it (inside an instruction or a table) are never
  // written; they are dropped on the way.
  auto kept = markers_.begin();
  for (const Marker &marker : markers_) {
    if (marker.offset == pos_)
      lines_->addLineComment(marker.text, 0);
    else if (marker.offset > pos_)
      *kept++ = marker;
  }
  markers_.erase(kept, markers_.end());
}

void CodeListing::matchFrameSetup() {
  if (!fits(0, kFrameSetupSize) || !bytesAre(0, kFrameSetupHead) || !bytesAre(8, kFrameSetupTail))
    return;
  addTarget(wordAt(pos_ + 4));
  lines_->addLineComment("try begin", 0);
  addMarker(pos_ + 14, "try end");
}

void CodeListing::matchFrameRemoval() {
  // Every byte looked at must lie inside the code, the kind byte and its operand included.
  if (!bytesAre(0, kFrameRemoval) || !fits(8, 1))
    return;
  const std::uint8_t kind = code_[pos_ + 8];
  if (kind == kPushImmediate && fits(9, 4)) {
    const std::uint32_t continuation = wordAt(pos_ + 9);
    lines_->addLineComment("finally start begin", 0);
    addMarker(pos_ + 13, "finally start end");
    addMarker(pos_ + 13, "finally processing begin");
    addTarget(continuation);
    addMarker(continuation, "try finally block end");
    return;
  }
  std::uint32_t handlerEnd = 0; // after the jump and the handler's own 5-byte jump
  std::uint32_t exceptEnd = 0;  // where the jump over the except part lands
  if (kind == kJumpShort && fits(9, 1)) {
    handlerEnd = pos_ + 15;
    exceptEnd = pos_ + 10 + static_cast<std::uint32_t>(static_cast<std::int8_t>(code_[pos_ + 9]));
  } else if (kind == kJumpNear && fits(9, 4)) {
    handlerEnd = pos_ + 18;
    exceptEnd = pos_ + 13 + wordAt(pos_ + 9);
  } else {
    return;
  }
  addTarget(handlerEnd);
  addTarget(exceptEnd);
  lines_->addLineComment("except begin", 0);
  addMarker(handlerEnd, "except end");
  addMarker(handlerEnd, "except processing begin");
  addMarker(exceptEnd, "except processing end");
}

void CodeListing::matchFinallyExit() {
  if (!bytesAre(0, kFinallyExit) || !fits(6, 1))
    return;
  const std::uint8_t jump = code_[pos_ + 6];
  if (jump != kJumpNear && jump != kJumpShort)
    return;
  const std::uint32_t stopEnd = pos_ + (jump == kJumpNear ? 11 : 8);
  lines_->addLineComment("finally processing end", 0);
  lines_->addLineComment("finally stop begin", 0);
  // Before the "try finally block end" that the frame removal stored at the same offset.
  const auto first = std::find_if(markers_.begin(), markers_.end(),
                                  [stopEnd](const Marker &m) { return m.offset == stopEnd; });
  markers_.insert(first, {stopEnd, "finally stop end"});
}

const FixupItem *CodeListing::findFixup() const {
  if (fixups_ == nullptr)
    return nullptr;
  // The first byte is the opcode and never carries one; the first one found is used.
  const std::uint64_t start = codeOffset_ + pos_;
  for (std::uint32_t i = 1; i < instruction_.length; ++i)
    if (const FixupItem *fixup = fixups_->find(start + i))
      return fixup;
  return nullptr;
}

void CodeListing::buildText() {
  text_.clear();
  if (instruction_.repne)
    text_ += "repne ";
  if (instruction_.rep)
    text_ += "rep ";
  if (instruction_.lock)
    text_ += "lock ";
  if (!text_.empty())
    fillTo(text_, settings_.indent);
  const FixupItem *fixup = findFixup();
  text_ += instruction_.mnemonicView();
  fillTo(text_, settings_.indent);
  const DecodedOperand &first = instruction_.operands[0];
  if (fixup == nullptr && instruction_.isControlTransfer && !instruction_.isReturn &&
      first.kind == OperandKind::RelativeTarget) {
    // The target's label replaces the operand.
    appendLabel(text_, instruction_.branchTarget);
    addTarget(instruction_.branchTarget);
    return;
  }
  appendOperands(fixup);
}

void CodeListing::appendOperands(const FixupItem *fixup) {
  std::string_view symbol =
      fixup != nullptr ? unit_.symbolName(fixup->symbolIndex) : std::string_view();
  // A member of another unit's generic instance, by the name the source gives the instance.
  std::string instanceSymbol;
  if (symbol.find('{') != std::string_view::npos) {
    instanceSymbol =
        GenericInstanceName::pascalName(symbol, unit_.unitName, &unit_.genericParameterNames());
    symbol = instanceSymbol;
  }
  bool separate = false;
  for (std::uint32_t i = 0; i < instruction_.operandCount; ++i) {
    const DecodedOperand &operand = instruction_.operands[i];
    const std::string_view operandText = operand.textView();
    if (operandText.empty())
      continue;
    if (separate)
      text_ += ", ";
    separate = true;
    const bool isAddress =
        operand.kind == OperandKind::Memory || operand.kind == OperandKind::RelativeTarget;
    if (fixup == nullptr) {
      if (operand.kind == OperandKind::Immediate && needsLeadingZero(operandText))
        text_ += '0';
      text_ += operandText;
    } else if (isAddress) {
      // The name stands for the whole operand, size and registers included.
      text_ += symbol;
    } else if (i == 1 && operand.kind == OperandKind::Immediate) {
      // An address loaded as a number: a label when it points into the routine itself.
      if (symbol == routineName_) {
        text_ += "offset @@";
        text_ += operandText.substr(0, operandText.size() - 1); // without its h
      } else if (operand.size == 32) {
        text_ += "offset ";
        text_ += symbol;
      } else {
        text_ += operandText;
      }
    } else {
      text_ += operandText;
    }
  }
  if (fixup != nullptr && settings_.debug)
    fmt::format_to(std::back_inserter(text_), "\t// {}: {}", fixup->symbolIndex, symbol);
}

void CodeListing::startLine(std::uint32_t offset) {
  line_.clear();
  appendLabel(line_, offset);
  line_ += ":\t";
}

void CodeListing::finishLine() { lines_->addLine(line_, 0); }

void CodeListing::addInstructionLine(std::uint32_t start) {
  startLine(start);
  line_ += text_;
  if (settings_.debug) {
    line_ += "\t// ";
    for (std::uint32_t i = 0; i < instruction_.length; ++i) {
      const std::uint8_t byte = code_[start + i];
      if (i != 0)
        line_.push_back(' ');
      line_.push_back(kHexDigits[byte >> 4]);
      line_.push_back(kHexDigits[byte & 0x0F]);
    }
  }
  finishLine();
}

bool CodeListing::isOnExceptionJump() const {
  return instruction_.opcode == kJumpNear && instruction_.opcodeMap == 0 &&
         text_.find(kOnExceptionHandler) != std::string::npos;
}

// The table after the jump: a count word, then per entry an exception class and the offset of
// its handler. A table that reaches past the end of the code gets the entries that fit, and
// the listing ends there (false).
bool CodeListing::writeOnExceptionTable() {
  if (!fits(0, 4))
    return false;
  const std::uint32_t count = wordAt(pos_);
  startLine(pos_);
  fmt::format_to(std::back_inserter(line_), "{}0{:08X}h", dd_, count);
  finishLine();
  pos_ += 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!fits(0, 8))
      return false;
    startLine(pos_);
    line_ += dd_;
    const FixupItem *exceptionClass =
        fixups_ != nullptr ? fixups_->find(codeOffset_ + pos_) : nullptr;
    if (exceptionClass != nullptr)
      fmt::format_to(std::back_inserter(line_), "offset {}",
                     unit_.symbolName(exceptionClass->symbolIndex));
    else
      fmt::format_to(std::back_inserter(line_), "0{:08X}h", wordAt(pos_));
    finishLine();
    pos_ += 4;
    startLine(pos_);
    fmt::format_to(std::back_inserter(line_), "{}offset @@{:08X}", dd_, wordAt(pos_));
    finishLine();
    pos_ += 4;
  }
  return true;
}

void CodeListing::writeDataLines() {
  for (; pos_ < code_.size(); ++pos_) {
    const std::uint8_t byte = code_[pos_];
    startLine(pos_);
    line_ += db_;
    if (byte >= 0xA0) // the text starts with a letter
      line_.push_back('0');
    line_.push_back(kHexDigits[byte >> 4]);
    line_.push_back(kHexDigits[byte & 0x0F]);
    line_.push_back('h');
    finishLine();
  }
}

} // namespace unitrev
