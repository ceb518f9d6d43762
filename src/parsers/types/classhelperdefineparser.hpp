// Helper body record (tag 'W', 0x57), of class and record helpers alike: follows its 'G' as
// a class body does, in the class body's layout with two more pu after the end value:
// helpedType (the type the helper is for) and value11 (0). A helper has a VMT of its own; its
// parent, a helper it extends, is named as a class's parent is (every helper of the library
// has the compiler's TClassHelperBase there, which stands for none).
#pragma once

#include <cstdint>

#include "parsers/types/classbodydefineparser.hpp"

namespace unitrev {

class ClassHelperDefineParser : public ClassBodyDefineParser {
public:
  std::string_view kindName() const override { return "helper"; }
  // "record helper for TGUID", or "class helper(TParentHelper) for TList".
  std::string definitionText() const override;
  // "record" or "class". The helped type may be of another unit, whose kind is not known
  // here; the Self of the helper's methods tells it: a record's methods take it by
  // reference, a class's by value. A helper of class methods only is taken for a class
  // helper unless the helped type is a record of this unit.
  std::string_view helpedKind() const;
  // A helper implements no interfaces: the same text.
  std::string openingText() const override { return definitionText(); }

  std::uint64_t helpedType = 0;
  std::uint64_t value11 = 0;

protected:
  void readBeforeInterfaces(DcuParser &reader) override;
  std::string headerFields() const override;
};

} // namespace unitrev
