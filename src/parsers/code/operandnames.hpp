// The names a listing writes as comments after an instruction, where the unit makes them
// certain: parameters and locals by their place in the EBP frame (mov [ebp-04h], eax // Self),
// fields of values whose class is one of this unit's (mov eax, [eax+388h] // Self.Query1), and
// virtual calls by the slot in that class's VMT (call dword ptr [edx+3Ch] //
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
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parsers/code/x86decoder.hpp"

namespace unitrev {

class ClassBodyDefineParser;
class DcuParser;
class FunctionDefineParser;

class OperandNames {
public:
  // What the names need of one instruction, kept from the listing's pass over the code until
  // the names are given: the places the code can be entered at are only all known then (a
  // loop's jump back comes after the place it enters).
  struct Operand {
    OperandKind kind = OperandKind::None;
    std::int8_t generalRegister = -1;
    // No index register and no segment override: an address a name can be given for.
    bool plain = false;
    bool hasField = false;
    std::uint32_t size = 0;
    std::int64_t displacement = 0;
  };
  struct Step {
    std::uint32_t offset = 0;
    RegisterEffect registerEffect = RegisterEffect::Other;
    // A jump or a return: nothing falls through to the next instruction.
    bool endsFlow = false;
    std::uint8_t operandCount = 0;
    std::array<Operand, DecodedInstruction::kMaxOperands> operands{};

    static Step of(const DecodedInstruction &instruction, std::uint32_t offset);
  };

  explicit OperandNames(const FunctionDefineParser &routine);

  // False when no instruction of the routine can get a name: its steps need not be kept.
  bool active() const { return !frame_.empty() || tracking_; }
  // Once, before the first step: the offsets the code is entered at besides the addresses of
  // itself that the routine holds, which are known already (the branch targets the listing
  // found).
  void addEntries(std::span<const std::uint32_t> entries);
  // Appends "\t// name" for what the instruction touches, if anything is certain, then
  // follows its effect on the registers. Steps come in the order of the code.
  void nameAndFollow(const Step &step, std::string &text);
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
    // Object and Vmt: the class.
    const ClassBodyDefineParser *type = nullptr;
    Path path;
  };
  struct FrameSlot {
    std::string_view name;
    const ClassBodyDefineParser *type; // nullptr when the variable is no object of this unit
  };

  void collectSelfAddresses(const FunctionDefineParser &routine);
  const ClassBodyDefineParser *classOf(std::uint64_t typeIndex) const;
  // Appends the "\t// name" of what the instruction touches, if anything is certain.
  void appendName(const Step &step, std::string &text) const;
  const FrameSlot *frameSlotAt(std::int64_t offset) const;
  // What a 32-bit move from the operand puts into a register.
  Value loadedValue(const Operand &source) const;
  void follow(const Step &step);
  // The method in the class's VMT at displacement from the VMT pointer, or "".
  std::string_view virtualMethodAt(const ClassBodyDefineParser &type,
                                   std::int64_t displacement) const;

  const DcuParser &unit_;
  bool hasFrame_ = false;
  // Whether registers are followed at all.
  bool tracking_ = false;
  // By offset; a routine has a few, searched in a row.
  std::vector<std::pair<std::int64_t, FrameSlot>> frame_;
  // Offsets where the code can be entered other than from the instruction before, ascending
  // once the steps start, and the first not behind the instruction being named.
  std::vector<std::uint32_t> entries_;
  std::size_t nextEntry_ = 0;
  std::array<Value, 8> registers_{};
};

} // namespace unitrev
