// Class helper body record (tag 'W', 0x57): follows its 'G' as a class body does, in the
// class body's layout with two more pu after the end value: helpedType (the type the helper
// is for) and value11 (0). A helper has a VMT of its own; its parent, a helper it extends,
// is named as a class's parent is.
#pragma once

#include <cstdint>

#include "parsers/types/classbodydefineparser.hpp"

namespace unitrev {

class ClassHelperDefineParser : public ClassBodyDefineParser {
public:
  std::string_view kindName() const override { return "class helper"; }
  // "class helper for TCriticalSection", or "class helper(TParentHelper) for T".
  std::string definitionText() const override;
  // A helper implements no interfaces: the same text.
  std::string openingText() const override { return definitionText(); }

  std::uint64_t helpedType = 0;
  std::uint64_t value11 = 0;

protected:
  void readBeforeInterfaces(DcuParser &reader) override;
  std::string headerFields() const override;
};

} // namespace unitrev
