// The names a listing writes as comments after an instruction, where the unit makes them
// certain: parameters and locals by their place in the EBP frame (mov [ebp-04h], eax // Self),
// fields of values whose class is one of this unit's or a used unit's (mov eax, [eax+388h] //
// Self.Query1), and virtual calls by the slot in that class's VMT (call dword ptr [edx+3Ch] //
// TConnection.GetConnected).
//
// What a register holds is followed through the register convention (Self in eax on entry)
// and simple moves only, instruction by instruction; any instruction whose effect on the
// registers is not one of those few, and every place the code can be entered from elsewhere
// (a branch target, an address the routine takes of itself), forgets it. A value whose class
// is not certain gets no name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parsers/code/x86decoder.hpp"
#include "reader/importedclass.hpp"

namespace unitrev {

class ClassBodyDefineParser;
class DcuParser;
class FunctionDefineParser;

class OperandNames {
public:
  // The decoder serves a quick pass for the routine's branch targets, made only when a
  // register can come to hold an object of this unit.
  OperandNames(const FunctionDefineParser &routine, const X86Decoder &decoder);

  // Appends "\t// name" for what the instruction at offset touches, if anything is certain,
  // then follows its effect on the registers.
  void nameAndFollow(const DecodedInstruction &instruction, std::uint32_t offset,
                     std::string &text);
  // Data came between two instructions: nothing is known of the registers after it.
  void forget() {
    for (Value &value : registers_)
      value.kind = Value::Kind::Unknown; // the rest of an unknown value is never read
  }

private:
  // How the listing names an object: a variable and the fields followed from it
  // (Self.Items.Owner), views of the unit's names.
  struct Path {
    static constexpr std::size_t kMaxFields = 3;
    std::string_view variable;
    std::array<std::string_view, kMaxFields> fields{};
    std::size_t fieldCount = 0;

    void appendTo(std::string &text) const;
  };
  // What a register is known to hold.
  struct Value {
    enum class Kind { Unknown, Object, Vmt } kind = Kind::Unknown;
    // Object and Vmt: the class, of this unit or of a used unit.
    const ClassBodyDefineParser *type = nullptr;
    Path path;
    ImportedClass imported{};
  };
  struct FrameSlot {
    std::string_view name;
    const ClassBodyDefineParser *type; // nullptr when the variable is no object of this unit
    ImportedClass imported{};          // or of a used unit's class
  };

  void collectEntries(const FunctionDefineParser &routine, const X86Decoder &decoder);
  const ClassBodyDefineParser *classOf(std::uint64_t typeIndex) const;
  // Appends the "\t// name" of what the instruction touches, if anything is certain.
  void appendName(const DecodedInstruction &instruction, std::string &text) const;
  const FrameSlot *frameSlotAt(std::int64_t offset) const;
  // What a 32-bit move from the operand puts into a register.
  Value loadedValue(const DecodedOperand &source) const;
  void follow(const DecodedInstruction &instruction);
  // The method in the class's VMT at displacement from the VMT pointer, or "".
  std::string_view virtualMethodAt(const ClassBodyDefineParser &type,
                                   std::int64_t displacement) const;

  const DcuParser &unit_;
  bool hasFrame_ = false;
  // Whether registers are followed at all.
  bool tracking_ = false;
  // By offset; a routine has a few, searched in a row.
  std::vector<std::pair<std::int64_t, FrameSlot>> frame_;
  // Offsets where the code can be entered other than from the instruction before, ascending,
  // and the first not behind the instruction being listed.
  std::vector<std::uint32_t> entries_;
  std::size_t nextEntry_ = 0;
  std::array<Value, 8> registers_{};
};

} // namespace unitrev
