// The names a listing writes as comments after an instruction, where the unit makes them
// certain: parameters and locals by their place in the EBP frame (mov [ebp-04h], eax // Self),
// fields of values whose class is one of this unit's, inherited fields included (mov eax,
// [eax+388h] // Self.Query1), virtual calls by the slot in that class's VMT (call dword ptr
// [edx+3Ch] // TConnection.GetConnected), dynamic calls by the index System's helper gets in
// si (mov si, 0FFECh / call System.@CallDynaInst // TControl.Click), and calls through an
// interface's method table where the variable or field the interface comes from has an
// interface type of this unit (call dword ptr [edx+0Ch] // IList.Get). Classes of used units
// name their fields, virtual and dynamic methods likewise, where the used unit is at hand.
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

#include "parsers/code/classmembers.hpp"
#include "parsers/code/x86decoder.hpp"
#include "reader/importedclass.hpp"

namespace unitrev {

class ClassBodyDefineParser;
class DcuParser;
class FunctionDefineParser;
class InterfaceDefineParser;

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
    std::uint16_t size = 0;
    // 32-bit code has no wider displacement.
    std::int32_t displacement = 0;
  };
  // A call of System's helpers that call a dynamic method: of the object in eax
  // (@CallDynaInst) or of the class whose VMT pointer is in eax (@CallDynaClass), the index
  // in si.
  enum class DynamicCall : std::uint8_t { None, OfInstance, OfClass };
  struct Step {
    std::uint32_t offset = 0;
    RegisterEffect registerEffect = RegisterEffect::Other;
    DynamicCall dynamicCall = DynamicCall::None;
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
  // What a register is known to hold: an object or its VMT pointer, an interface or the
  // pointer to its method table, or the index of a dynamic method.
  struct Value {
    enum class Kind {
      Unknown,
      Object,
      Vmt,
      Interface,
      InterfaceTable,
      DynamicIndex
    } kind = Kind::Unknown;
    // Object and Vmt: the class, of this unit (type) or of a used unit (imported);
    // Interface and InterfaceTable: the interface.
    const ClassBodyDefineParser *type = nullptr;
    const InterfaceDefineParser *interface = nullptr;
    std::uint16_t dynamicIndex = 0;
    Path path;
    ImportedClass imported{};
  };
  // What a variable of a class or interface type of this unit holds; nothing for the others.
  struct TypedValue {
    const ClassBodyDefineParser *type = nullptr;
    const InterfaceDefineParser *interface = nullptr;
    ImportedClass imported{};

    bool holdsObject() const { return type != nullptr || interface != nullptr || imported; }
  };
  struct FrameSlot {
    std::string_view name;
    TypedValue value;
  };

  void collectSelfAddresses(const FunctionDefineParser &routine);
  TypedValue typedValueOf(std::uint64_t typeIndex) const;
  // The value a variable of this kind holds, named by path.
  static Value valueOf(const TypedValue &typed, const Path &path);
  // Appends the "\t// name" of what the instruction touches, if anything is certain.
  void appendName(const Step &step, std::string &text) const;
  // The method a call through the memory operand calls, if it is certain.
  MethodName calledMethod(const Operand &operand) const;
  // The name of the field at offset in the object's class or its parents, or "".
  std::string_view fieldNameAt(const Value &object, std::int64_t offset) const;
  // Appends the "\t// TClass.Method" of a used unit's class; false for "".
  static bool appendImportedMethod(const std::string &method, std::string &text);
  const FrameSlot *frameSlotAt(std::int64_t offset) const;
  // What a 32-bit move from the operand puts into a register.
  Value loadedValue(const Operand &source) const;
  void follow(const Step &step);

  const DcuParser &unit_;
  const ClassMembers &members_;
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
