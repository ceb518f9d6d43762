// Routine record (tag 0x28 '('): every procedure and function, the unit's initialization and
// finalization code included. Layout after the tag byte: the name-and-flags header, six pu
// values (the second the code size, the fifth the result type index, the sixth the owner type
// of a method), an optional calling convention byte 0x81..0x84, sub-records up to the byte
// 0x63 'c' (0x20 local, 0x21 and 0x22 parameters, 0x23 result, 0x24 absolute local, 0x25
// constant, 0x2B label, each numbered; the notes 0x9A, 0x9C, 0x9E and 0xA5, not numbered),
// then the trailer run ('6', 'k', 'j') and optionally 0x9E + pu. The record
// named ".." (the code of linked object files), the entry routine of a package (".Name") and
// the "$thunk_Name" routine of a delayed import have three pu values, then at most 0x9E + pu,
// and no sub-records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parsers/declarations/nameflagparser.hpp"
#include "parsers/declarations/trailerrun.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

class AdditionalParser;
class ConstDeclareParser;
class ConstVariableDeclareParser;
class DelayedImportParser;
class DllImportParser;
class MethodMemberParser;
class TypeDeclareParser;
class GenericParametersParser;
class ValueParamDeclareParser;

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

// Reads the optional convention byte 0x81-0x84 of a routine or procedural type; any other
// byte is left unread and gives registercall.
CallConvenience readCallConvenience(DcuParser &reader);

class FunctionDefineParser : public NameFlagParser {
public:
  // 2, plus 1 when the heading also belongs in the interface; also for hidden names. A
  // routine imported from a DLL stands only in the section its interface bit selects, the
  // linked-code record and a method (its heading stands in its type) only in the
  // implementation.
  std::uint32_t sectionMask() const override;
  // The heading (or "initialization"/"finalization"), the labels, constants and variables,
  // and the code between "asm" and "end;"; for a DLL routine its heading and `external`;
  // nothing for an abstract method's stub (in debug mode a comment naming it).
  DcuStringArray implementationText() const override;
  // The same lines written into text as text.addSection(implementationText()) would put them
  // there, but as they are made: the listing of a long routine is never held whole.
  void writeImplementation(DcuStringArray &text) const;
  // The heading alone, or for a DLL routine its heading and `external`.
  DcuStringArray interfaceText() const override;
  // Also creates the sub-records (the numbered ones registered as symbols before they
  // parse) and the trailer run.
  void parse(DcuParser &reader) override;
  const FunctionDefineParser *asRoutine() const final { return this; }
  // Takes codeSize bytes at offset, then passes over the additional record's extra bytes.
  void claimCodeBlock(std::uint64_t &offset) override;
  // codeSize and the additional record's extra bytes.
  std::uint64_t codeBlockSize() const override;
  // Its own symbol number; the unit's initialization code is named by the number 1.
  std::uint64_t codeBlockSymbol() const override;
  // Appends the assembler listing of code to lines.
  void listCode(DcuStringArray &lines) const;
  // True for the record named "..", which holds the code of linked object files.
  bool isLinkedCode() const;
  // The delayed import that reserved this routine's number: the routine is the compiler's own
  // ("$thunk_Name", or the DLL's loader), with no declaration in the source. nullptr for any
  // other routine.
  const DelayedImportParser *delayedImportHelper() const { return delayedImport_; }
  // True for the "$thunk_Name" routine of the delayed import Name.
  bool isThunk() const;
  // True for the entry routine of a package's main unit: the initialization routine, named
  // like the unit with its leading dot.
  bool isPackageEntry() const;
  // True for the unit's finalization code, which also frees the managed data of the unit.
  bool isFinalization() const;
  // "initialization" or "finalization" for the unit's two section routines, whose keyword
  // stands in place of a heading; empty for every other routine.
  std::string_view sectionKeyword() const;
  // The DLL import this routine stands for (the import its jump thunk's fixup names, or one
  // of the unit's DLL imports of the same name), or nullptr.
  const DllImportParser *dllImport() const;
  // True when the result type is not the void type.
  bool isFunction() const;
  // True for a method that receives Self (its first parameter; class static methods have
  // none).
  bool hasSelf() const;
  // True when the whole code is a jump to System.@AbstractError: an abstract method's.
  bool isAbstractStub() const;
  // True for an instance of a generic method that the compiler made in this unit for the
  // type arguments its name carries ("TArray.Sort<Unit.TItem>", and "TArray.Sort<T>" for the
  // parameter of another generic). The generic method's own record is named without them
  // ("TArray.Sort"); its parameters stand in its generic context 0xA6, the arguments of an
  // instance in a context 0xA7.
  bool isGenericMethodInstance() const;
  // True when the fourth value has the `inline` bit (plain routines and methods alike).
  bool isInline() const;
  // The method member of the owner type that names this routine, or nullptr.
  const MethodMemberParser *methodMember() const;
  // The routine's own type parameters (Sort<T>), from its generic context sub-record, or
  // nullptr.
  const GenericParametersParser *typeParameters() const { return typeParameters_; }
  // The name as the source writes it: a generic owner's parameters in place of the arities,
  // then the routine's own type parameters ("TList<T>.Add", "TArray.Sort<T>").
  std::string pascalName() const;
  // "keyword shownName(params): Result;" and the calling convention; Self and hidden
  // parameters left out, and with debug, their raw fields as comments.
  std::string headingText(std::string_view keyword, std::string_view shownName, bool debug) const;

  static constexpr std::uint64_t kInlineFlag = 0x2000000;

  std::uint64_t packedValue1 = 0;
  std::uint64_t codeSize = 0;
  std::uint64_t packedValue3 = 0;
  std::uint64_t packedValue4 = 0;
  // Names the void type for procedures.
  std::uint64_t resultTypeIndex = 0;
  // The owner's type index for methods, 0 for plain routines.
  std::uint64_t packedValue6 = 0;
  bool hasTrailerValue = false;
  // The value of the numbering record 0x9E after the routine (handed to the unit's numbering).
  std::int64_t trailerValue = 0;
  CallConvenience callConvention = CallConvenience::registercall;
  // The first additional record after the 0x63, whose extra bytes follow the code.
  AdditionalParser *additional = nullptr;
  TrailerRun trailers;
  // The trailer bytes after the 0x63, for the debug text.
  std::string trailerMarkers;
  std::uint64_t codeOffset = 0;
  // Empty until the code block record has been read.
  ByteView code;
  // Variables, the result, absolute variables, constants and labels, in record order.
  std::vector<NameParser *> locals;
  std::vector<ValueParamDeclareParser *> params;
  // The default values of the last parameters, one each, in order: the hidden constants
  // (also among locals) that directly follow the parameter records.
  std::vector<const ConstDeclareParser *> defaultValues;
  // The typed constants declared in the routine: top-level records that only its code names.
  std::vector<const ConstVariableDeclareParser *> typedConstants;
  // The types declared in the routine: top-level records whose enumeration members are the
  // routine's constants.
  std::vector<const TypeDeclareParser *> types;
  // The sub-records that take no symbol number, in record order.
  std::vector<BaseParser *> notes;
  // The routine this one is declared in, and those declared in this one (in record order),
  // written inside it before its body.
  const FunctionDefineParser *owner = nullptr;
  std::vector<const FunctionDefineParser *> nestedRoutines;

protected:
  // The raw fields of the record, for the debug texts.
  std::string debugFields() const;

private:
  // The lines of implementationText() into body, a builder of the kind Function.
  void writeBody(DcuStringArray &body) const;
  // The heading under the routine's own name; a method's keyword comes from its member.
  std::string heading() const;
  // heading() with the `external` directive of a DLL routine.
  std::string externalHeading(const DllImportParser &import) const;

  // The parameters of the first generic context sub-record that has them, kept when it is
  // read: every heading asks for them.
  const GenericParametersParser *typeParameters_ = nullptr;
  const DelayedImportParser *delayedImport_ = nullptr;
};

} // namespace unitrev
