// The root of every record parser: the reader that read the record, the offset of its tag
// byte, and the text operations that the unit text asks for.
#pragma once

#include <algorithm>
#include <cstdint>

#include "text/dcustringarray.hpp"

namespace unitrev {

class DcuParser;
class DllImportParser;
class FunctionDefineParser;
class MethodMemberParser;
class NameParser;
class StructuredDefineParser;
class TypeDeclareParser;
class TypeDefineParser;

// Where a declaration is written: bit 1 the interface section, bit 2 the implementation.
enum SectionMask : std::uint32_t { kNoSection = 0, kInterface = 1, kImplementation = 2 };

class BaseParser {
public:
  virtual std::uint32_t sectionMask() const { return kNoSection; }
  virtual DcuStringArray implementationText() const { return text(); }
  virtual DcuStringArray text() const { return DcuStringArray(); }
  virtual DcuStringArray interfaceText() const { return text(); }
  // Reads the record body; the tag or sub-tag byte has just been consumed.
  virtual void parse(DcuParser &reader);
  // Called by the code block record for each block owner in order: takes this record's
  // piece of the code block, starting at offset, and moves offset past it. Records without
  // data in the block keep the default, which takes nothing.
  virtual void claimCodeBlock(std::uint64_t &offset) { (void)offset; }
  // Bytes of the code block that this record's piece takes, as far as the record tells;
  // claimCodeBlock moves past as many.
  virtual std::uint64_t codeBlockSize() const { return 0; }
  // Called by the code block record before the claims, for each block owner in reverse
  // order, with end where the pieces after this one start: moves end back to this piece's
  // start. Typed constants, whose start is known, learn from it the room before the next.
  virtual void measureCodeBlock(std::uint64_t &end) { end -= std::min(end, codeBlockSize()); }
  // The symbol number by which a start fixup (flag 0) names this record's piece of the code
  // block; 0 for records that no start fixup names.
  virtual std::uint64_t codeBlockSymbol() const { return 0; }
  // Called instead of claimCodeBlock when a start fixup names this record: its piece starts
  // at start, and room bytes lie up to the next piece that a start fixup names (or the end
  // of the block). Returns where the piece ends; by default the size walk's end.
  virtual std::uint64_t placeCodeBlock(std::uint64_t start, std::uint64_t room) {
    (void)room;
    claimCodeBlock(start);
    return start;
  }

  // The record as one of the kinds that the lookups of every text ask for, nullptr when it
  // is none: one virtual call where a run-time type check would compare type names.
  virtual const NameParser *asName() const { return nullptr; }
  virtual const TypeDefineParser *asTypeDefinition() const { return nullptr; }
  virtual const FunctionDefineParser *asRoutine() const { return nullptr; }
  // The kinds that the unit's lookups are built from.
  virtual const DllImportParser *asDllImport() const { return nullptr; }
  virtual const StructuredDefineParser *asStructured() const { return nullptr; }
  virtual const MethodMemberParser *asMethodMember() const { return nullptr; }
  virtual const TypeDeclareParser *asTypeDeclaration() const { return nullptr; }

  DcuParser &reader() const { return *parser_; }
  std::uint32_t recordPosition() const { return recordPosition_; }

protected:
  // The unit destroys its records by their own types (DcuParser::create), and most have
  // nothing to destroy.
  ~BaseParser() = default;

private:
  // The unit gives records their symbol numbers and keeps them here, beside the position
  // where the object has room for them anyway: a table of its own took more memory than a
  // small record.
  friend class DcuParser;

  DcuParser *parser_ = nullptr;
  std::uint32_t recordPosition_ = 0;
  // The symbol number while it is below kFarSymbol, kFarSymbol for one the unit keeps apart,
  // 0 for none.
  std::uint32_t symbolNumber_ = 0;
};

} // namespace unitrev
