// Routine record (tag 0x28 '('): every procedure and function, the unit's initialization and
// finalization code included. Layout after the tag byte: the name-and-flags header, six pu
// values (the second the code size, the fifth the result type index), an optional calling
// convention byte 0x81..0x84, nested records (0x20 + a local variable, 0x21 + a parameter)
// up to the byte 0x63 'c', then optionally '6' + an additional record, 'j', and 0x9E + pu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parsers/declarations/nameflagparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class AdditionalParser;
class ValueParamDeclareParser;
class VariableDeclareParser;

// The calling convention; the record stores it as 0x80 + the value, register calls not at all.
enum class CallConvenience : std::uint32_t {
  registercall = 0,
  cdecl = 1,
  pascal = 2,
  stdcall = 3,
  safecall = 4,
};

// The directive written after a heading: "" for registercall, else the convention's name.
std::string_view callConvenienceText(CallConvenience convention);

class FunctionDefineParser : public NameFlagParser {
public:
  // 2, plus 1 when the heading also belongs in the interface; also for hidden names.
  std::uint32_t sectionMask() const override;
  // The heading (or "initialization"/"finalization"), the locals, and the code between
  // "asm" and "end;".
  DcuStringArray implementationText() const override;
  // The heading alone.
  DcuStringArray interfaceText() const override;
  // Also creates the parameters and locals (registered as symbols before they parse) and
  // the additional record (not registered).
  void parse(DcuParser &reader) override;
  // Takes codeSize bytes at offset, then passes over the additional record's extra bytes.
  void claimCodeBlock(std::uint64_t &offset) override;
  // Appends the assembler listing of code to lines.
  void listCode(DcuStringArray &lines) const;

  std::uint64_t packedValue1 = 0;
  std::uint64_t codeSize = 0;
  std::uint64_t packedValue3 = 0;
  std::uint64_t packedValue4 = 0;
  // Names the void type for procedures.
  std::uint64_t resultTypeIndex = 0;
  std::uint64_t packedValue6 = 0;
  std::uint64_t trailerValue = 0;
  CallConvenience callConvention = CallConvenience::registercall;
  AdditionalParser *additional = nullptr;
  std::uint64_t codeOffset = 0;
  // Empty until the code block record has been read.
  ByteView code;
  std::vector<VariableDeclareParser *> locals;
  std::vector<ValueParamDeclareParser *> params;

private:
  std::string heading() const;
};

} // namespace unitrev
