#include "support/objdumpchecker.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <set>
#include <string_view>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "support/childprocess.hpp"
#include "support/temporarydirectory.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev::test {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t kExamplesPerKind = 3;
constexpr std::chrono::seconds kObjdumpLimit{300};
// What the copy given to objdump holds where the listing has no instruction: one-byte nops,
// so that objdump is back in step at the next instruction line.
constexpr std::uint8_t kFiller = 0x90;
constexpr std::size_t kMaxInstruction = 15;
constexpr std::size_t kGap = 16;

// The width in bits of a register, 0 for a word that is none.
unsigned registerWidth(std::string_view name) {
  static const std::map<std::string_view, unsigned> kWidths = [] {
    std::map<std::string_view, unsigned> widths;
    for (std::string_view r : {"al"sv, "cl"sv, "dl"sv, "bl"sv, "ah"sv, "ch"sv, "dh"sv, "bh"sv})
      widths[r] = 8;
    for (std::string_view r : {"ax"sv, "cx"sv, "dx"sv, "bx"sv, "sp"sv, "bp"sv, "si"sv, "di"sv,
                               "es"sv, "cs"sv, "ss"sv, "ds"sv, "fs"sv, "gs"sv})
      widths[r] = 16;
    for (std::string_view r :
         {"eax"sv, "ecx"sv, "edx"sv, "ebx"sv, "esp"sv, "ebp"sv, "esi"sv, "edi"sv, "cr0"sv, "cr2"sv,
          "cr3"sv, "cr4"sv, "dr0"sv, "dr1"sv, "dr2"sv, "dr3"sv, "dr6"sv, "dr7"sv})
      widths[r] = 32;
    static const char *const kMm[] = {"mm0", "mm1", "mm2", "mm3", "mm4", "mm5", "mm6", "mm7"};
    static const char *const kXmm[] = {"xmm0", "xmm1", "xmm2", "xmm3",
                                       "xmm4", "xmm5", "xmm6", "xmm7"};
    static const char *const kSt[] = {"st(0)", "st(1)", "st(2)", "st(3)",
                                      "st(4)", "st(5)", "st(6)", "st(7)"};
    for (const char *r : kMm)
      widths[r] = 64;
    for (const char *r : kXmm)
      widths[r] = 128;
    for (const char *r : kSt)
      widths[r] = 80;
    return widths;
  }();
  const auto found = kWidths.find(name);
  return found == kWidths.end() ? 0 : found->second;
}

unsigned sizeWidth(std::string_view keyword) {
  static const std::map<std::string_view, unsigned> kSizes = {
      {"byte", 8},   {"word", 16},  {"dword", 32},    {"fword", 48},
      {"qword", 64}, {"tbyte", 80}, {"xmmword", 128}, {"ymmword", 256}};
  const auto found = kSizes.find(keyword);
  return found == kSizes.end() ? 0 : found->second;
}

std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Zydis and objdump name some instructions differently; each entry maps objdump's name to
// the listing's.
const std::map<std::string_view, std::string_view> &mnemonicAliases() {
  static const std::map<std::string_view, std::string_view> kAliases = {
      // Conditions: Zydis names them after the flags (z, nb, nbe, nl, nle), objdump after
      // the comparison (e, ae, a, ge, g); the encodings are the same.
      {"je", "jz"},
      {"jne", "jnz"},
      {"jae", "jnb"},
      {"ja", "jnbe"},
      {"jge", "jnl"},
      {"jg", "jnle"},
      {"sete", "setz"},
      {"setne", "setnz"},
      {"setae", "setnb"},
      {"seta", "setnbe"},
      {"setge", "setnl"},
      {"setg", "setnle"},
      {"cmove", "cmovz"},
      {"cmovne", "cmovnz"},
      {"cmovae", "cmovnb"},
      {"cmova", "cmovnbe"},
      {"cmovge", "cmovnl"},
      {"cmovg", "cmovnle"},
      // objdump leaves out the operand size that Zydis writes into the name.
      {"pusha", "pushad"},
      {"popa", "popad"},
      {"pushf", "pushfd"},
      {"popf", "popfd"},
      {"iret", "iretd"},
      // The x87 conditional moves and compares: objdump adds no size, Zydis' names differ.
      {"fcmove", "fcmove"},
  };
  return kAliases;
}

// objdump's prefix words, as the listing writes them.
std::string_view normalPrefix(std::string_view word) {
  if (word == "repz" || word == "repe")
    return "rep";
  if (word == "repnz" || word == "bnd") // bnd is the F2 prefix on a branch
    return "repne";
  return word;
}

bool isPrefixWord(std::string_view word) {
  static const std::set<std::string_view> kWords = {
      "rep",    "repz",   "repe", "repnz", "repne", "lock", "bnd", "notrack",
      "data16", "addr16", "cs",   "ds",    "es",    "ss",   "fs",  "gs"};
  return kWords.count(word) != 0;
}

bool isRelativeBranch(std::string_view mnemonic) {
  return (mnemonic.starts_with('j') && mnemonic != "jmp far") || mnemonic == "call" ||
         mnemonic.starts_with("loop") || mnemonic == "jecxz";
}

struct Operand {
  enum class Kind { Register, Number, Memory, Symbolic, FarPointer, Other } kind = Kind::Other;
  std::string text;                     // register name, or the text of Other
  std::uint32_t value = 0;              // Number: its value; Symbolic: the addend or label value;
                                        // FarPointer: the offset
  std::uint32_t selector = 0;           // FarPointer
  bool isLabel = false;                 // Symbolic: a label of the routine
  unsigned size = 0;                    // Memory: width of the size keyword, 0 without
  std::string segment;                  // Memory
  std::multiset<std::string> registers; // Memory: base and index*scale terms
  std::uint32_t displacement = 0;       // Memory
  bool absolute() const { return registers.empty(); }
};

std::optional<std::uint32_t> parseNumber(std::string_view text) {
  if (text.starts_with("0x")) {
    return static_cast<std::uint32_t>(
        std::strtoull(std::string(text.substr(2)).c_str(), nullptr, 16));
  }
  // objdump writes the implied count of the D1 shifts as a bare 1.
  if (!text.empty() &&
      std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(c); }))
    return static_cast<std::uint32_t>(std::strtoull(std::string(text).c_str(), nullptr, 10));
  if (text.size() >= 2 && text.back() == 'h' &&
      std::all_of(text.begin(), text.end() - 1, [](char c) { return std::isxdigit(c) != 0; }) &&
      std::isdigit(static_cast<unsigned char>(text[0])) != 0)
    return static_cast<std::uint32_t>(
        std::strtoull(std::string(text.substr(0, text.size() - 1)).c_str(), nullptr, 16));
  return std::nullopt;
}

std::optional<std::uint32_t> parseLabel(std::string_view text) {
  if (text.size() != 10 || !text.starts_with("@@"))
    return std::nullopt;
  return static_cast<std::uint32_t>(
      std::strtoull(std::string(text.substr(2)).c_str(), nullptr, 16));
}

// The terms of base+index*scale±numbers±names: registers kept, numbers and labels summed,
// names counted as 0 (their bytes hold only the addend).
void parseAddress(std::string_view expression, Operand &operand, bool &hasName) {
  std::size_t at = 0;
  bool negative = false;
  while (at < expression.size()) {
    std::size_t end = at;
    while (end < expression.size() && expression[end] != '+' && expression[end] != '-')
      ++end;
    const std::string_view term = expression.substr(at, end - at);
    const std::size_t star = term.find('*');
    const std::string_view reg = term.substr(0, star);
    if (registerWidth(reg) != 0) {
      std::string text(reg);
      // objdump's eiz*1 is an empty index; *1 is no scale.
      if (reg != "eiz") {
        if (star != std::string_view::npos && term.substr(star + 1) != "1")
          text += term.substr(star);
        operand.registers.insert(text);
      }
    } else if (const auto number = parseNumber(term)) {
      operand.displacement += negative ? 0u - *number : *number;
    } else if (const auto label = parseLabel(term)) {
      operand.displacement += negative ? 0u - *label : *label;
    } else if (!term.empty()) {
      hasName = true;
    }
    if (end < expression.size())
      negative = expression[end] == '-';
    at = end + 1;
  }
}

// A memory operand in either form: [size ptr ][seg:][expression] or objdump's
// [SIZE PTR ]seg:number.
bool parseMemory(std::string_view text, Operand &operand) {
  std::string_view rest = text;
  const std::size_t ptr = rest.find(" ptr ");
  if (ptr != std::string_view::npos) {
    operand.size = sizeWidth(lower(rest.substr(0, ptr)));
    rest = rest.substr(ptr + 5);
  }
  const std::size_t colon = rest.find(':');
  const std::size_t bracket = rest.find('[');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon < bracket) &&
      colon == 2) {
    operand.segment = std::string(rest.substr(0, colon));
    rest = rest.substr(colon + 1);
  } else if (bracket == std::string_view::npos) {
    return false;
  }
  std::string_view expression = rest;
  if (rest.starts_with('[') && rest.ends_with(']'))
    expression = rest.substr(1, rest.size() - 2);
  bool hasName = false;
  operand.kind = Operand::Kind::Memory;
  parseAddress(expression, operand, hasName);
  // A default segment says nothing: objdump writes ds: before every absolute address.
  if (operand.segment == "ds" && operand.absolute())
    operand.segment.clear();
  return true;
}

Operand parseOperand(std::string_view text) {
  Operand operand;
  if (text == "st")
    text = "st(0)";
  if (registerWidth(text) != 0) {
    operand.kind = Operand::Kind::Register;
    operand.text = std::string(text);
    return operand;
  }
  if (text.starts_with("offset ")) {
    bool hasName = false;
    Operand address;
    parseAddress(text.substr(7), address, hasName);
    operand.kind = Operand::Kind::Number;
    operand.value = address.displacement;
    return operand;
  }
  // The selector:offset of a far call or jump (9A, EA), in either's numbers.
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    const auto selector = parseNumber(text.substr(0, colon));
    const auto offset = parseNumber(text.substr(colon + 1));
    if (selector && offset) {
      operand.kind = Operand::Kind::FarPointer;
      operand.selector = *selector;
      operand.value = *offset;
      return operand;
    }
  }
  if (const auto number = parseNumber(text)) {
    operand.kind = Operand::Kind::Number;
    operand.value = *number;
    return operand;
  }
  if (text.find('[') != std::string_view::npos || text.find(" ptr ") != std::string_view::npos ||
      (text.size() > 3 && text[2] == ':' && registerWidth(text.substr(0, 2)) == 16)) {
    if (parseMemory(text, operand))
      return operand;
  }
  if (const auto label = parseLabel(text)) {
    operand.kind = Operand::Kind::Symbolic;
    operand.isLabel = true;
    operand.value = *label;
    return operand;
  }
  // A name with an addend: a branch to another routine.
  bool hasName = false;
  Operand address;
  parseAddress(text, address, hasName);
  if (hasName && address.registers.empty()) {
    operand.kind = Operand::Kind::Symbolic;
    operand.value = address.displacement;
    return operand;
  }
  operand.text = std::string(text);
  return operand;
}

// Splits at the commas outside brackets and angle brackets (generic names hold commas).
std::vector<std::string_view> splitOperands(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[' || c == '(' || c == '<')
      ++depth;
    else if (c == ']' || c == ')' || c == '>')
      --depth;
    else if (c == ',' && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
      while (start < text.size() && text[start] == ' ')
        ++start;
    }
  }
  if (start < text.size())
    parts.push_back(text.substr(start));
  return parts;
}

struct Instruction {
  std::vector<std::string> prefixes;
  std::string mnemonic;
  std::vector<Operand> operands;
  std::string text; // as written, for the examples
};

// Words before the operands; for objdump, the prefix words are brought into the listing's form.
Instruction parseInstruction(std::string_view text, bool fromObjdump) {
  Instruction instruction;
  instruction.text = std::string(text);
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && text[at] == ' ')
      ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ')
      ++end;
    const std::string_view word = text.substr(at, end - at);
    const bool more = end < text.size();
    if (more && isPrefixWord(word) &&
        (fromObjdump || word == "rep" || word == "repne" || word == "lock" || word == "data16" ||
         word == "addr16" || registerWidth(word) == 16)) {
      instruction.prefixes.emplace_back(fromObjdump ? normalPrefix(word) : word);
      at = end;
      continue;
    }
    instruction.mnemonic = std::string(word);
    at = end;
    break;
  }
  while (at < text.size() && text[at] == ' ')
    ++at;
  for (const std::string_view part : splitOperands(text.substr(at)))
    instruction.operands.push_back(parseOperand(part));
  return instruction;
}

// objdump names some instructions with a 66 prefix by a w suffix that Zydis does not write;
// the listing shows the prefix as data16.
void splitOperandSizeSuffix(Instruction &instruction) {
  static const std::set<std::string_view> kSuffixed = {"retw", "callw", "jmpw", "lretw"};
  if (kSuffixed.count(instruction.mnemonic) == 0)
    return;
  instruction.mnemonic.pop_back();
  instruction.prefixes.emplace_back("data16");
}

// objdump writes the string instructions with their implied operands (movs DWORD PTR
// es:[edi],DWORD PTR ds:[esi]); the listing writes the name with its size letter alone.
void foldStringInstruction(Instruction &instruction) {
  static const std::set<std::string_view> kStrings = {"movs", "stos", "lods", "scas",
                                                      "cmps", "ins",  "outs", "xlat"};
  if (kStrings.count(instruction.mnemonic) == 0 || instruction.operands.empty())
    return;
  // An override of the source segment is a prefix word in the listing (gs outsb).
  for (const Operand &operand : instruction.operands)
    if (operand.kind == Operand::Kind::Memory && !operand.segment.empty() &&
        operand.segment != "ds" && operand.segment != "es")
      instruction.prefixes.push_back(operand.segment);
  if (instruction.mnemonic == "xlat") { // xlat has no size letter
    instruction.operands.clear();
    return;
  }
  unsigned width = 0;
  for (const Operand &operand : instruction.operands) {
    if (operand.kind == Operand::Kind::Memory && operand.size != 0)
      width = operand.size;
    else if (operand.kind == Operand::Kind::Register && operand.text != "dx")
      width = registerWidth(operand.text);
    if (width != 0)
      break;
  }
  instruction.mnemonic += width == 8 ? "b" : width == 16 ? "w" : "d";
  instruction.operands.clear();
}

struct Context {
  std::uint32_t routineStart; // in the code block
  std::uint32_t offset;       // of the instruction in the routine
  std::uint32_t length;
  // A fixup lies in the instruction's bytes: a label or name stands for the addend those
  // bytes hold, not for a place the bytes lead to.
  bool hasFixup;
};

// "" when the operands agree, else the kind of difference.
std::string compareOperand(const Operand &ours, const Operand &theirs, const Instruction &listed,
                           const Context &at) {
  using Kind = Operand::Kind;
  if (ours.kind == Kind::Register || theirs.kind == Kind::Register)
    return ours.kind == theirs.kind && ours.text == theirs.text ? "" : "register";
  if (ours.kind == Kind::FarPointer || theirs.kind == Kind::FarPointer)
    return ours.kind == theirs.kind && ours.selector == theirs.selector &&
                   ours.value == theirs.value
               ? ""
               : "far pointer";
  if (theirs.kind == Kind::Number && isRelativeBranch(listed.mnemonic)) {
    std::uint32_t expected = 0;
    if (ours.kind == Kind::Symbolic && ours.isLabel && !at.hasFixup)
      expected = at.routineStart + ours.value;
    else if (ours.kind == Kind::Symbolic)
      expected = at.routineStart + at.offset + at.length + ours.value;
    else
      return "branch target form";
    return expected == theirs.value ? "" : "branch target";
  }
  if (theirs.kind == Kind::Number) {
    if (ours.kind != Kind::Number && ours.kind != Kind::Symbolic)
      return "immediate form";
    return ours.value == theirs.value ? "" : "immediate value";
  }
  if (theirs.kind == Kind::Memory) {
    if (ours.kind != Kind::Memory)
      return "memory form (brackets)";
    if (ours.segment != theirs.segment)
      return "segment";
    if (ours.registers != theirs.registers)
      return "address registers";
    if (ours.displacement != theirs.displacement)
      return "displacement";
    if (ours.size != 0 && theirs.size != 0 && ours.size != theirs.size)
      return "size keyword";
    if (ours.size == 0 && theirs.size != 0) {
      const bool implied =
          std::any_of(listed.operands.begin(), listed.operands.end(), [&](const Operand &operand) {
            return operand.kind == Kind::Register && registerWidth(operand.text) == theirs.size;
          });
      if (!implied)
        return "size keyword missing";
    }
    if (ours.size != 0 && theirs.size == 0)
      return "size keyword extra";
    return "";
  }
  return ours.kind == theirs.kind && ours.text == theirs.text ? "" : "operand";
}

std::string compare(const Instruction &ours, Instruction theirs, const Context &at) {
  if (theirs.mnemonic == "(bad)")
    return "objdump: bad";
  const auto alias = mnemonicAliases().find(theirs.mnemonic);
  if (alias != mnemonicAliases().end())
    theirs.mnemonic = std::string(alias->second);
  foldStringInstruction(theirs);
  splitOperandSizeSuffix(theirs);
  // notrack is the 3E prefix on an indirect branch: the listing shows it as ds: on the address.
  const auto notrack = std::find(theirs.prefixes.begin(), theirs.prefixes.end(), "notrack");
  if (notrack != theirs.prefixes.end()) {
    theirs.prefixes.erase(notrack);
    for (Operand &operand : theirs.operands)
      if (operand.kind == Operand::Kind::Memory)
        operand.segment = "ds";
  }
  std::vector<std::string> ourPrefixes = ours.prefixes;
  std::sort(ourPrefixes.begin(), ourPrefixes.end());
  std::sort(theirs.prefixes.begin(), theirs.prefixes.end());
  if (ourPrefixes != theirs.prefixes)
    return "prefixes";
  if (ours.mnemonic != theirs.mnemonic)
    return fmt::format("mnemonic {} / {}", ours.mnemonic, theirs.mnemonic);
  if (ours.operands.size() != theirs.operands.size())
    return "operand count";
  for (std::size_t i = 0; i < ours.operands.size(); ++i) {
    std::string difference = compareOperand(ours.operands[i], theirs.operands[i], ours, at);
    if (!difference.empty())
      return difference;
  }
  return "";
}

struct ListedLine {
  std::uint32_t offset;
  bool isInstruction;
  std::string text;
};

// The label of each listing line and its text without comments; marker lines are left out.
std::vector<ListedLine> listedLines(const FunctionDefineParser &routine) {
  DcuStringArray lines;
  routine.listCode(lines);
  std::vector<ListedLine> result;
  for (const std::string &line : lines.lines()) {
    if (!line.starts_with("@@") || line.size() < 12 || line[10] != ':')
      continue;
    std::string text = line.substr(12);
    const std::size_t comment = text.find("\t//");
    if (comment != std::string::npos)
      text.erase(comment);
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
    const bool data = text.starts_with("db ") || text.starts_with("dd ") || text.starts_with("dw ");
    result.push_back({parseLabel(line.substr(0, 10)).value_or(0), !data, std::move(text)});
  }
  return result;
}

void note(ObjdumpTally &tally, const std::string &kind, const std::string &example) {
  ObjdumpTally::Difference &difference = tally.differences[kind];
  ++difference.count;
  if (difference.examples.size() < kExamplesPerKind)
    difference.examples.push_back(example);
}

} // namespace

void ObjdumpTally::add(const ObjdumpTally &other) {
  instructions += other.instructions;
  agreeing += other.agreeing;
  for (const auto &[kind, difference] : other.differences) {
    Difference &mine = differences[kind];
    mine.count += difference.count;
    for (const std::string &example : difference.examples)
      if (mine.examples.size() < kExamplesPerKind)
        mine.examples.push_back(example);
  }
}

std::string ObjdumpTally::report() const {
  std::vector<std::pair<std::string, Difference>> sorted(differences.begin(), differences.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto &a, const auto &b) { return a.second.count > b.second.count; });
  std::string text = fmt::format("{} of {} instructions agree with objdump ({:.3f} %)\n", agreeing,
                                 instructions, 100.0 * share());
  for (const auto &[kind, difference] : sorted) {
    text += fmt::format("  {}: {}\n", kind, difference.count);
    for (const std::string &example : difference.examples)
      text += fmt::format("      {}\n", example);
  }
  return text;
}

namespace {

// objdump's path from PATH, "" when it is not there.
const std::string &objdumpPath() {
  static const std::string path = [] {
    const char *variable = std::getenv("PATH");
    std::string_view rest = variable != nullptr ? variable : "/usr/bin:/bin";
    while (true) {
      const std::size_t colon = rest.find(':');
      const std::filesystem::path candidate =
          std::filesystem::path(rest.substr(0, colon)) / "objdump";
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error))
        return candidate.string();
      if (colon == std::string_view::npos)
        return std::string();
      rest = rest.substr(colon + 1);
    }
  }();
  return path;
}

} // namespace

bool ObjdumpChecker::available() { return !objdumpPath().empty(); }

ObjdumpTally ObjdumpChecker::check(const DcuParser &unit, const std::string &unitName) {
  ObjdumpTally tally;
  struct Routine {
    const FunctionDefineParser *parser;
    std::vector<ListedLine> lines;
    std::uint32_t start; // in the copy
  };
  // Each routine in the copy after a gap of filler, so that bytes the listing could not decode
  // at the end of one cannot take objdump into the next.
  std::vector<Routine> routines;
  std::vector<std::uint8_t> copy(kGap, kFiller);
  for (const BaseParser *declaration : unit.declarations) {
    const auto *routine = dynamic_cast<const FunctionDefineParser *>(declaration);
    if (routine == nullptr || routine->code.empty())
      continue;
    Routine listed{routine, listedLines(*routine), static_cast<std::uint32_t>(copy.size())};
    copy.resize(copy.size() + routine->code.size() + kGap, kFiller);
    for (std::size_t i = 0; i < listed.lines.size(); ++i) {
      const ListedLine &line = listed.lines[i];
      // The last line's length is not known (a listing that stops at bytes it cannot decode
      // ends with it): no more than one instruction can hold, the rest stays filler.
      const std::uint32_t end = i + 1 < listed.lines.size()
                                    ? listed.lines[i + 1].offset
                                    : static_cast<std::uint32_t>(std::min<std::size_t>(
                                          routine->code.size(), line.offset + kMaxInstruction));
      if (!line.isInstruction || end > routine->code.size() || end <= line.offset)
        continue;
      std::copy(routine->code.begin() + line.offset, routine->code.begin() + end,
                copy.begin() + listed.start + line.offset);
    }
    routines.push_back(std::move(listed));
  }
  if (routines.empty())
    return tally;

  TemporaryDirectory folder;
  folder.write("code.bin", copy);
  const ChildRun run = runChild(objdumpPath(),
                                {"-D", "-z", "-b", "binary", "-m", "i386", "-M", "intel",
                                 "--no-show-raw-insn", folder / "code.bin"},
                                kObjdumpLimit);
  std::map<std::uint32_t, std::string> disassembly;
  std::size_t at = 0;
  while (at < run.out.size()) {
    std::size_t end = run.out.find('\n', at);
    if (end == std::string::npos)
      end = run.out.size();
    const std::string_view line(run.out.data() + at, end - at);
    at = end + 1;
    const std::size_t colon = line.find(":\t");
    if (colon == std::string_view::npos)
      continue;
    const std::string_view address = line.substr(0, colon);
    const std::size_t first = address.find_first_not_of(' ');
    if (first == std::string_view::npos ||
        !std::all_of(address.begin() + first, address.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
      continue;
    std::string text(line.substr(colon + 2));
    const std::size_t comment = text.find(" #");
    if (comment != std::string::npos)
      text.erase(comment);
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
    disassembly[static_cast<std::uint32_t>(
        std::strtoul(std::string(address.substr(first)).c_str(), nullptr, 16))] = text;
  }

  for (const Routine &routine : routines) {
    const std::uint32_t start = routine.start;
    const std::uint64_t blockStart = routine.parser->codeOffset;
    bool joined = false;
    for (std::size_t i = 0; i < routine.lines.size(); ++i) {
      const ListedLine &line = routine.lines[i];
      if (!line.isInstruction)
        continue;
      if (joined) { // the x87 instruction compared with the fwait before it
        joined = false;
        ++tally.instructions;
        ++tally.agreeing;
        continue;
      }
      ++tally.instructions;
      const std::uint32_t next = i + 1 < routine.lines.size()
                                     ? routine.lines[i + 1].offset
                                     : static_cast<std::uint32_t>(routine.parser->code.size());
      const std::uint64_t lineStart = blockStart + line.offset;
      const bool hasFixup =
          unit.fixups != nullptr &&
          !unit.fixups->inRange(lineStart + 1, lineStart + (next - line.offset)).empty();
      const Context context{start, line.offset, next - line.offset, hasFixup};
      // The routine's start in the code block tells apart routines of one name ("..").
      const std::string example =
          fmt::format("{} {} (${:X}) +{:X}: {}", unitName, routine.parser->name, blockStart,
                      line.offset, line.text);
      const auto theirs = disassembly.find(start + line.offset);
      if (theirs == disassembly.end()) {
        note(tally, "no objdump instruction at the offset (after a length difference)", example);
        continue;
      }

      // objdump writes the size keywords in capitals, all else in small letters.
      Instruction objdump = parseInstruction(lower(theirs->second), true);
      Instruction ours = parseInstruction(line.text, false);
      // objdump takes fwait for a prefix of the x87 instruction after it and writes the two
      // as one (9B DD 7D = fstsw, 9B D9 45 = fld); the listing writes them apart, as fwait
      // and fnstsw or fld.
      if (ours.mnemonic == "fwait" && objdump.mnemonic != "fwait" && i + 1 < routine.lines.size() &&
          routine.lines[i + 1].isInstruction) {
        ours = parseInstruction(routine.lines[i + 1].text, false);
        if (ours.mnemonic.starts_with("fn") && !objdump.mnemonic.starts_with("fn"))
          ours.mnemonic = "f" + ours.mnemonic.substr(2);
        joined = true;
      }
      // objdump's next instruction must start where the listing's does, unless data follows.
      const std::size_t nextLine = joined ? i + 2 : i + 1;
      const auto after = std::next(theirs);
      if (nextLine < routine.lines.size() && routine.lines[nextLine].isInstruction &&
          after != disassembly.end() && after->first != start + routine.lines[nextLine].offset) {
        joined = false;
        note(tally, "instruction length", fmt::format("{} | objdump: {}", example, theirs->second));
        continue;
      }
      const std::string difference = compare(ours, objdump, context);
      if (difference.empty()) {
        ++tally.agreeing;
      } else {
        joined = false;
        note(tally, difference, fmt::format("{} | objdump: {}", example, theirs->second));
      }
    }
  }
  return tally;
}

} // namespace unitrev::test
