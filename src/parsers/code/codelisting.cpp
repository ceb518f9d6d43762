#include "parsers/code/codelisting.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <fmt/format.h>
#include <iterator>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "parsers/code/stringliteral.hpp"
#include "parsers/types/genericinstancename.hpp"
#include "text/hexdigits.hpp"

namespace unitrev {
namespace {

// Bytes of data per db line.
constexpr std::uint32_t kBytesPerLine = 16;

// Typical lengths of an instruction line, with and without the debug comments.
constexpr std::size_t kPlainLineSize = 40;
constexpr std::size_t kDebugLineSize = 64;

// The buffers a thread keeps between listings when they have grown no larger: what the
// routines of the library need, not what one long routine of a unit made them.
constexpr std::size_t kKeptBufferBytes = std::size_t{1} << 20;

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
static_assert(kFrameSetupHead[0] == kFrameRemoval[0]);
// ret; jmp whose displacement a fixup fills in; then the jmp back into the finally part.
constexpr std::array<std::uint8_t, 6> kFinallyExit = {0xC3, 0xE9, 0x00, 0x00, 0x00, 0x00};

constexpr std::uint8_t kPushImmediate = 0x68;
constexpr std::uint8_t kJumpShort = 0xEB;
constexpr std::uint8_t kJumpNear = 0xE9;

constexpr std::string_view kOnExceptionHandler = "System.@HandleOnException";
// System's helpers that call a dynamic method by its index in si.
constexpr std::string_view kCallDynamicOfInstance = "System.@CallDynaInst";
constexpr std::string_view kCallDynamicOfClass = "System.@CallDynaClass";

// No x86 instruction is longer.
constexpr std::uint32_t kMaxInstructionLength = 15;

// The debug text of each byte value: two digits and a blank.
constexpr auto kByteTexts = [] {
  std::array<std::array<char, 4>, 256> texts{};
  for (std::size_t byte = 0; byte < texts.size(); ++byte)
    texts[byte] = {kHexDigits[byte >> 4], kHexDigits[byte & 0x0F], ' ', '\0'};
  return texts;
}();

// "@@" and the offset in upper-case hexadecimal with eight digits, the form of every label,
// and what follows it in the text; appended at once.
template <std::size_t N>
void appendLabel(LineBuffer &text, std::uint32_t offset, const char (&after)[N]) {
  char label[10 + N - 1];
  label[0] = label[1] = '@';
  writeHexBefore(label + 10, offset, 8);
  std::copy(after, after + N - 1, label + 10);
  text.appendBlock(label, sizeof label);
}

void appendLabel(LineBuffer &text, std::uint32_t offset) { appendLabel(text, offset, ""); }

// One decoder for the whole run: set up on first use, never changed afterwards.
const X86Decoder &decoder() {
  static const X86Decoder instance;
  return instance;
}

// With the indent option on, texts before the operands are filled up to the operand column.
// The text starts at start in the buffer (a line or a string).
template <class Text> void fillTo(Text &buffer, std::size_t start, bool indent) {
  const std::size_t size = buffer.size() - start;
  if (indent && size < kMnemonicWidth)
    buffer.append(kMnemonicWidth - size, ' ');
}

// A number whose text starts with a letter gets a 0 in front, as an assembler needs.
bool needsLeadingZero(std::string_view number) { return !number.empty() && number[0] > '9'; }

// The size keyword of a memory access of this width in bits; "" for widths that have none
// (fxsave's 512 bytes, fldenv's environment).
std::string_view sizeKeyword(std::uint32_t bits) {
  switch (bits) {
  case 8:
    return "byte";
  case 16:
    return "word";
  case 32:
    return "dword";
  case 48:
    return "fword";
  case 64:
    return "qword";
  case 80:
    return "tbyte";
  case 128:
    return "xmmword";
  case 256:
    return "ymmword";
  default:
    return "";
  }
}

} // namespace

CodeListing::CodeListing(const FunctionDefineParser &routine)
    : unit_(routine.reader()), settings_(unit_.settings()), fixups_(unit_.fixups),
      routine_(routine), selfSymbol_(routine.codeBlockSymbol()), codeOffset_(routine.codeOffset),
      code_(routine.code), names_(routine), held_(names_.active()),
      targets_(buffers_.buffers().targets), line_(buffers_.buffers().text),
      lineIndex_(buffers_.buffers().lines), steps_(buffers_.buffers().steps), dd_("dd "),
      db_("db ") {
  // Every fixup the listing looks up lies inside the routine's code.
  if (fixups_ != nullptr)
    routineFixups_ = fixups_->inRange(codeOffset_, codeOffset_ + code_.size());
  nextFixup_ = routineFixups_.begin();
  if (nextFixup_ == routineFixups_.end())
    fixups_ = nullptr;
  const std::size_t lineSize = settings_.debug ? kDebugLineSize : kPlainLineSize;
  if (held_) {
    // Room for the lines of a routine whose instructions are three bytes long on average, so
    // that the buffers seldom grow.
    const std::size_t instructions = code_.size() / 3 + 1;
    line_.reserve(instructions * lineSize);
    lineIndex_.reserve(instructions);
    steps_.reserve(instructions);
  } else {
    line_.reserve(4 * lineSize);
  }
  fillTo(dd_, 0, settings_.indent);
  fillTo(db_, 0, settings_.indent);
}

CodeListing::Buffers &CodeListing::BuffersLease::threadBuffers() {
  thread_local Buffers kept;
  return kept;
}

CodeListing::BuffersLease::BuffersLease() : buffers_(&threadBuffers()) {
  if (buffers_->inUse) {
    own_ = std::make_unique<Buffers>();
    buffers_ = own_.get();
    return;
  }
  buffers_->inUse = true;
  buffers_->text.clear();
  buffers_->lines.clear();
  buffers_->steps.clear();
  buffers_->targets.clear();
}

CodeListing::BuffersLease::~BuffersLease() {
  if (own_ != nullptr)
    return;
  Buffers &kept = *buffers_;
  const std::size_t bytes = kept.text.capacity() + kept.lines.capacity() * sizeof(Line) +
                            kept.steps.capacity() * sizeof(OperandNames::Step) +
                            kept.targets.capacity() * sizeof(std::uint32_t) +
                            kept.named.capacity() + kept.name.capacity();
  if (bytes > kKeptBufferBytes)
    kept = Buffers();
  kept.inUse = false;
}

void CodeListing::write(DcuStringArray &lines) {
  out_ = &lines;
  listCode();
  if (held_)
    passHeldLinesOn();
}

void CodeListing::passHeldLinesOn() {
  names_.addEntries(targets_);
  std::string &name = buffers_.buffers().name;
  std::string &named = buffers_.buffers().named;
  auto step = steps_.begin();
  for (const Line &line : lineIndex_) {
    const std::string_view text = line_.view(line.begin, line.end);
    switch (line.kind) {
    case Line::Kind::Comment:
      out_->addLineComment(text, 0);
      break;
    case Line::Kind::Data:
      names_.forget();
      out_->addLine(text, 0);
      break;
    case Line::Kind::Instruction:
      name.clear();
      names_.nameAndFollow(*step++, name);
      if (name.empty()) {
        out_->addLine(text, 0);
        break;
      }
      // Most lines get no name: only those that do are put together anew.
      named.assign(text.substr(0, line.namesAt - line.begin));
      named += name;
      named += text.substr(line.namesAt - line.begin);
      out_->addLine(named, 0);
      break;
    }
  }
}

void CodeListing::addLineComment(std::string_view text) {
  if (!held_) {
    out_->addLineComment(text, 0);
    return;
  }
  const std::size_t begin = line_.size();
  line_ += text;
  lineIndex_.push_back({Line::Kind::Comment, static_cast<std::uint32_t>(begin),
                        static_cast<std::uint32_t>(line_.size()), 0});
}

void CodeListing::listCode() {
  const X86Decoder &x86 = decoder();
  while (pos_ < code_.size()) {
    writeMarkers();
    if (writeDataWord() || writeDataRun())
      continue;
    // The frames' sequences start with xor eax, eax or a ret: most bytes start none of them.
    if (code_[pos_] == kFrameSetupHead[0]) {
      matchFrameSetup();
      matchFrameRemoval();
    } else if (code_[pos_] == kFinallyExit[0]) {
      matchFinallyExit();
    }
    const DecodeStatus status = x86.decode(code_.data() + pos_, remaining(), pos_, instruction_);
    if (status != DecodeStatus::Ok) {
      reportDecodingFailure(status);
      return;
    }
    const std::uint32_t start = pos_;
    startLine(start);
    buildText();
    finishInstructionLine(start);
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

void CodeListing::reportDecodingFailure(DecodeStatus status) const {
  const std::string_view message =
      status == DecodeStatus::OutOfBlock ? "Out of code block." : "Unknown opcode.";
  // Where: the routine and the label of the offset; the run adds the unit's path and counts
  // the line as a warning.
  writeConsoleLine(settings_,
                   fmt::format("{} (routine {}, offset @@{:08X})", message, routine_.name, pos_));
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
  targets_.push_back(offset);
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
      addLineComment(marker.text);
    else if (marker.offset > pos_)
      *kept++ = marker;
  }
  markers_.erase(kept, markers_.end());
}

void CodeListing::matchFrameSetup() {
  if (!fits(0, kFrameSetupSize) || !bytesAre(0, kFrameSetupHead) || !bytesAre(8, kFrameSetupTail))
    return;
  addTarget(wordAt(pos_ + 4));
  addLineComment("try begin");
  addMarker(pos_ + 14, "try end");
}

void CodeListing::matchFrameRemoval() {
  // Every byte looked at must lie inside the code, the kind byte and its operand included.
  if (!bytesAre(0, kFrameRemoval) || !fits(8, 1))
    return;
  const std::uint8_t kind = code_[pos_ + 8];
  if (kind == kPushImmediate && fits(9, 4)) {
    const std::uint32_t continuation = wordAt(pos_ + 9);
    addLineComment("finally start begin");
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
  addLineComment("except begin");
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
  addLineComment("finally processing end");
  addLineComment("finally stop begin");
  // Before the "try finally block end" that the frame removal stored at the same offset.
  const auto first = std::find_if(markers_.begin(), markers_.end(),
                                  [stopEnd](const Marker &m) { return m.offset == stopEnd; });
  markers_.insert(first, {stopEnd, "finally stop end"});
}

std::span<const FixupItem> CodeListing::fixupsAt(std::uint32_t from, std::uint32_t count) {
  // pos only grows, so the fixups before it are passed once.
  const std::uint64_t start = codeOffset_ + from;
  while (nextFixup_ != routineFixups_.end() && nextFixup_->codeOffset < start)
    ++nextFixup_;
  fixupsHere_.clear();
  if (nextFixup_ == routineFixups_.end() || nextFixup_->codeOffset - start >= count)
    return fixupsHere_; // as a rule: most instructions carry none
  for (auto item = nextFixup_; item != routineFixups_.end() && item->codeOffset - start < count;
       ++item)
    fixupsHere_.push_back(*item);
  return fixupsHere_;
}

void CodeListing::findFixups() {
  operandFixups_.fill(nullptr);
  looseFixups_.clear();
  if (fixups_ == nullptr)
    return;
  // The first byte is the opcode and never carries one. A fixup belongs to the operand whose
  // 32-bit field starts at it; one anywhere else (the bytes are data, not this instruction)
  // is only named in the debug comment.
  const std::uint64_t start = codeOffset_ + pos_;
  for (const FixupItem &item : fixupsAt(pos_, instruction_.length)) {
    const std::uint64_t i = item.codeOffset - start;
    const FixupItem *fixup = &item;
    if (i == 0 || fixup->marksStart())
      continue;
    bool placed = false;
    for (std::uint32_t k = 0; k < instruction_.operandCount && !placed; ++k) {
      const DecodedOperand &operand = instruction_.operands[k];
      if (operand.fieldSize == 4 && operand.fieldOffset == i) {
        operandFixups_[k] = fixup;
        placed = true;
      }
    }
    if (!placed)
      looseFixups_.push_back(fixup);
  }
}

std::string_view CodeListing::symbolOf(const FixupItem &fixup) {
  CachedSymbol &cached = symbolCache_[fixup.symbolIndex % symbolCache_.size()];
  if (cached.index == fixup.symbolIndex)
    return cached.name;
  // The operand and the debug comment ask for the same generic symbol one after the other.
  if (fixup.symbolIndex == instanceSymbolIndex_)
    return instanceSymbol_;
  const std::string_view symbol = unit_.symbolName(fixup.symbolIndex);
  if (symbol.find('{') == std::string_view::npos) {
    cached = {fixup.symbolIndex, symbol};
    return symbol;
  }
  // A member of another unit's generic instance, by the name the source gives the instance.
  instanceSymbolIndex_ = fixup.symbolIndex;
  instanceSymbol_ =
      GenericInstanceName::pascalName(symbol, unit_.unitName, &unit_.genericParameterNames());
  return instanceSymbol_;
}

bool CodeListing::isSelf(const FixupItem &fixup) const { return fixup.symbolIndex == selfSymbol_; }

void CodeListing::noteReference(std::uint32_t offset, bool isRead) {
  if (offset >= code_.size())
    return;
  if (const std::optional<StringLiteral> literal = StringLiteral::withTextAt(code_, offset)) {
    if (const std::optional<std::string> text = literal->utf8(code_, settings_.codePage)) {
      comment_ = pascalLiteral(*text);
      return;
    }
  }
  // What the code reads from its own bytes further on is data (a byte table, a constant).
  if (isRead && offset > pos_ + instruction_.length)
    dataStarts_.push_back(offset);
}

void CodeListing::appendTarget(const FixupItem &fixup, std::uint32_t addend) {
  if (isSelf(fixup)) {
    // Into the routine itself: the addend is the offset, which has a label.
    appendLabel(line_, addend);
    return;
  }
  line_ += symbolOf(fixup);
  const auto signedAddend = static_cast<std::int32_t>(addend);
  if (signedAddend == 0)
    return;
  line_ += signedAddend < 0 ? '-' : '+';
  const std::uint32_t magnitude = signedAddend < 0 ? 0u - addend : addend;
  char digits[9];
  const auto end = fmt::format_to_n(digits, sizeof digits - 1, "{:X}", magnitude).out;
  const std::string_view number(digits, static_cast<std::size_t>(end - digits));
  if (needsLeadingZero(number))
    line_ += '0';
  line_ += number;
  line_ += 'h';
}

void CodeListing::buildText() {
  textStart_ = line_.size();
  if (instruction_.repne)
    line_ += "repne ";
  if (instruction_.rep)
    line_ += "rep ";
  if (instruction_.lock)
    line_ += "lock ";
  for (std::uint32_t i = 0; i < instruction_.operandSizePrefixes; ++i)
    line_ += "data16 ";
  for (std::uint32_t i = 0; i < instruction_.addressSizePrefixes; ++i)
    line_ += "addr16 ";
  if (!instruction_.segmentPrefixView().empty()) {
    line_ += instruction_.segmentPrefixView();
    line_ += ' ';
  }
  if (line_.size() != textStart_)
    fillTo(line_, textStart_, settings_.indent);
  findFixups();
  line_.appendBlock(instruction_.mnemonic, instruction_.mnemonicLength);
  fillTo(line_, textStart_, settings_.indent);
  const DecodedOperand &first = instruction_.operands[0];
  if (operandFixups_[0] == nullptr && instruction_.isControlTransfer && !instruction_.isReturn &&
      first.kind == OperandKind::RelativeTarget) {
    // The target's label replaces the operand.
    appendLabel(line_, instruction_.branchTarget);
    addTarget(instruction_.branchTarget);
  } else {
    appendOperands();
  }
  appendComments();
}

bool CodeListing::sizeIsImplied(const DecodedOperand &memory) const {
  // lea computes an address and accesses nothing; otherwise a register of the same width fixes
  // the size, as mov eax, [ebx] or mov [ebx], al.
  if (memory.size == 0)
    return true;
  for (std::uint32_t i = 0; i < instruction_.operandCount; ++i) {
    const DecodedOperand &operand = instruction_.operands[i];
    if (operand.kind == OperandKind::Register && operand.size == memory.size)
      return true;
  }
  return false;
}

std::uint32_t CodeListing::fieldValue(const DecodedOperand &operand) const {
  return wordAt(pos_ + operand.fieldOffset);
}

void CodeListing::appendMemory(const DecodedOperand &operand, const FixupItem *fixup) {
  if (!sizeIsImplied(operand)) {
    const std::string_view keyword = sizeKeyword(operand.size);
    if (!keyword.empty()) {
      line_ += keyword;
      line_ += " ptr ";
    }
  }
  if (!operand.segmentView().empty()) {
    line_ += operand.segmentView();
    line_ += ':';
  }
  line_ += '[';
  const std::string_view address = operand.textView();
  if (fixup != nullptr) {
    // The symbol and its addend take the place of the displacement; the registers stay.
    line_ += address.substr(0, operand.registersLength);
    if (operand.registersLength != 0)
      line_ += '+';
    appendTarget(*fixup, fieldValue(operand));
    if (isSelf(*fixup) && operand.size != 0)
      noteReference(fieldValue(operand), true);
  } else {
    if (operand.registersLength == 0 && needsLeadingZero(address))
      line_ += '0'; // an absolute address is a number like any other
    line_.appendBlock(operand.text, operand.textLength);
  }
  line_ += ']';
}

void CodeListing::appendOperands() {
  bool separate = false;
  for (std::uint32_t i = 0; i < instruction_.operandCount; ++i) {
    const DecodedOperand &operand = instruction_.operands[i];
    const std::string_view operandText = operand.textView();
    if (operandText.empty())
      continue;
    if (separate)
      line_ += ", ";
    separate = true;
    const FixupItem *fixup = operandFixups_[i];
    switch (operand.kind) {
    case OperandKind::Memory:
      appendMemory(operand, fixup);
      break;
    case OperandKind::RelativeTarget:
      if (fixup != nullptr)
        appendTarget(*fixup, fieldValue(operand));
      else
        line_.appendBlock(operand.text, operand.textLength);
      break;
    case OperandKind::Immediate:
      if (fixup != nullptr && fixup->isAddress()) {
        // An address loaded or pushed as a number.
        line_ += "offset ";
        appendTarget(*fixup, fieldValue(operand));
        if (isSelf(*fixup))
          noteReference(fieldValue(operand), false);
        break;
      }
      if (needsLeadingZero(operandText))
        line_ += '0';
      line_.appendBlock(operand.text, operand.textLength);
      break;
    default:
      line_.appendBlock(operand.text, operand.textLength);
      break;
    }
  }
}

void CodeListing::appendComments() {
  if (!comment_.empty()) {
    line_ += "\t// ";
    line_ += comment_;
    comment_.clear();
  }
  namesAt_ = line_.size() - lineStart_;
  if (!settings_.debug)
    return;
  const char *separator = "\t// ";
  const auto name = [&](const FixupItem *fixup) {
    if (fixup == nullptr)
      return;
    line_ += separator;
    const fmt::format_int number(fixup->symbolIndex);
    line_ += std::string_view(number.data(), number.size());
    line_ += ": ";
    line_ += symbolOf(*fixup);
    separator = ", ";
  };
  for (std::uint32_t i = 0; i < instruction_.operandCount; ++i)
    name(operandFixups_[i]);
  for (const FixupItem *fixup : looseFixups_)
    name(fixup);
}

void CodeListing::startLine(std::uint32_t offset) {
  if (!held_)
    line_.clear(); // the line before is passed on already
  lineStart_ = line_.size();
  appendLabel(line_, offset, ":\t");
}

void CodeListing::finishLine(Line::Kind kind) {
  if (!held_) {
    // The text stays until the next line starts: the jump to System.@HandleOnException is
    // told by it.
    out_->addLine(line_.view(), 0);
    return;
  }
  lineIndex_.push_back({kind, static_cast<std::uint32_t>(lineStart_),
                        static_cast<std::uint32_t>(line_.size()),
                        static_cast<std::uint32_t>(lineStart_ + namesAt_)});
}

void CodeListing::finishInstructionLine(std::uint32_t start) {
  if (held_) {
    steps_.push_back(OperandNames::Step::of(instruction_, start));
    steps_.back().dynamicCall = dynamicCall();
  }
  if (settings_.debug) {
    // "\t// " and each byte as two digits and a blank, written at once; the last blank goes.
    // A byte's text is copied as a block of four, the fourth overwritten by the next byte's.
    char *const bytes = line_.writable(4 + 3 * kMaxInstructionLength + 1);
    std::memcpy(bytes, "\t// ", 4);
    char *out = bytes + 4;
    for (std::uint32_t i = 0; i < instruction_.length; ++i, out += 3)
      std::memcpy(out, kByteTexts[code_[start + i]].data(), 4);
    line_.wrote(static_cast<std::size_t>(out - bytes - 1));
  }
  finishLine(Line::Kind::Instruction);
}

OperandNames::DynamicCall CodeListing::dynamicCall() {
  const FixupItem *target = operandFixups_[0];
  if (instruction_.registerEffect != RegisterEffect::Call || target == nullptr ||
      instruction_.operands[0].kind != OperandKind::RelativeTarget)
    return OperandNames::DynamicCall::None;
  const std::string_view called = symbolOf(*target);
  if (called == kCallDynamicOfInstance)
    return OperandNames::DynamicCall::OfInstance;
  if (called == kCallDynamicOfClass)
    return OperandNames::DynamicCall::OfClass;
  return OperandNames::DynamicCall::None;
}

bool CodeListing::isOnExceptionJump() const {
  return instruction_.opcode == kJumpNear && instruction_.opcodeMap == 0 &&
         line_.view(textStart_).find(kOnExceptionHandler) != std::string_view::npos;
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
    const std::optional<FixupItem> exceptionClass =
        fixups_ != nullptr ? fixups_->find(codeOffset_ + pos_) : std::nullopt;
    if (exceptionClass)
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

bool CodeListing::writeDataWord() {
  if (fixups_ == nullptr || !fits(0, 4))
    return false;
  // No opcode byte carries a fixup: one at pos is a word of data, an entry of a case jump
  // table as a rule.
  const std::span<const FixupItem> here = fixupsAt(pos_, 1);
  if (here.empty() || here.front().marksStart())
    return false;
  const FixupItem *fixup = &here.front();
  const std::uint32_t word = wordAt(pos_);
  startLine(pos_);
  line_ += dd_;
  if (isSelf(*fixup)) {
    appendLabel(line_, word);
    // The code there is reached through the table.
    if (word < code_.size())
      addTarget(word);
  } else {
    line_ += "offset ";
    appendTarget(*fixup, word);
  }
  finishLine();
  pos_ += 4;
  return true;
}

void CodeListing::appendByte(std::uint8_t byte) {
  char *out = line_.writable(4);
  if (byte >= 0xA0) // the text starts with a letter
    *out++ = '0';
  out[0] = kHexDigits[byte >> 4];
  out[1] = kHexDigits[byte & 0x0F];
  out[2] = 'h';
  line_.wrote(byte >= 0xA0 ? 4 : 3);
}

void CodeListing::writeByteLines(std::uint32_t end, std::string_view firstComment) {
  while (pos_ < end) {
    const std::uint32_t lineEnd = std::min<std::uint32_t>(end, pos_ + kBytesPerLine);
    startLine(pos_);
    line_ += db_;
    for (std::uint32_t at = pos_; at < lineEnd; ++at) {
      if (at != pos_)
        line_ += ", ";
      appendByte(code_[at]);
    }
    if (!firstComment.empty()) {
      line_ += "\t// ";
      line_ += firstComment;
      firstComment = {};
    }
    finishLine();
    pos_ = lineEnd;
  }
}

void CodeListing::writeStringLiteral(const StringLiteral &literal) {
  writeByteLines(static_cast<std::uint32_t>(literal.textOffset())); // the header
  const std::optional<std::string> text = literal.utf8(code_, settings_.codePage);
  if (!text || literal.isWide()) {
    // A wide literal stays bytes, its text a comment on the first line.
    writeByteLines(static_cast<std::uint32_t>(literal.end()), text ? pascalLiteral(*text) : "");
    return;
  }
  // db 'Text', 0Dh, 0Ah, 0: printable characters quoted, the others as numbers.
  startLine(pos_);
  line_ += db_;
  bool quoted = false;
  bool first = true;
  for (const char c : *text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20) {
      if (quoted)
        line_ += '\'';
      quoted = false;
      line_ += first ? "" : ", ";
      appendByte(byte);
    } else {
      if (!quoted)
        line_ += first ? "'" : ", '";
      quoted = true;
      line_ += c;
      if (c == '\'')
        line_ += '\'';
    }
    first = false;
  }
  line_ += quoted ? "', 0" : ", 0";
  finishLine();
  pos_ = static_cast<std::uint32_t>(literal.end());
}

void CodeListing::writeData(std::uint32_t end) {
  while (pos_ < end) {
    const std::optional<StringLiteral> literal = StringLiteral::at(code_, pos_);
    if (literal && literal->end() <= end) {
      writeStringLiteral(*literal);
      continue;
    }
    // Plain bytes up to a full line or the next literal's header.
    std::uint32_t runEnd = pos_ + 1;
    while (runEnd < end && runEnd - pos_ < kBytesPerLine && !StringLiteral::at(code_, runEnd))
      ++runEnd;
    writeByteLines(runEnd);
  }
}

bool CodeListing::writeDataRun() {
  const auto start = std::find(dataStarts_.begin(), dataStarts_.end(), pos_);
  if (start == dataStarts_.end())
    return false;
  dataStarts_.erase(start);
  // The data the code reads here (a case statement's byte table) ends where a fixup or an
  // offset the code jumps to shows something else.
  auto fixup = nextFixup_;
  while (fixup != routineFixups_.end() && fixup->codeOffset <= codeOffset_ + pos_)
    ++fixup;
  const std::uint64_t fixupAt =
      fixup != routineFixups_.end() ? fixup->codeOffset - codeOffset_ : code_.size();
  std::uint32_t end = pos_ + 1;
  while (end < fixupAt && !isTarget(end))
    ++end;
  writeData(end);
  return true;
}

bool CodeListing::isTarget(std::uint32_t offset) const {
  return std::find(targets_.begin(), targets_.end(), offset) != targets_.end();
}

void CodeListing::writeDataLines() { writeData(static_cast<std::uint32_t>(code_.size())); }

} // namespace unitrev
