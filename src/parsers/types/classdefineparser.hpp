// Class type record (tag 'G', 0x47): the common type header, then pu value1 and pu value2
// and nothing else. It is the class reference type `class of T` of the class T that value1
// names, in three forms:
// - the metaclass of a class defined in the unit: value1 is the index of its 'F' body
//   (usually the next type; in a few units the body comes before, or the types nested in
//   the class stand between them) and value2 the length of its VMT in the code block; the
//   class's hidden '&' record (its VMT) and the Self of its class methods have this type;
// - a declared class reference (TFooClass = class of TFoo): no body, hdr dataSize not 0 (its
//   type data), value1 the class T, value2 0;
// - the metaclass of a class of another unit, for the Self of its class methods: no body,
//   dataSize 0, value1 the import of the class. No 'G' stands for a forward declaration
//   (`TFoo = class;` leaves no record of its own).
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class ClassBodyDefineParser;

class ClassDefineParser : public TypeDefineParser {
public:
  // Also links itself to its body when the body came first.
  void parse(DcuParser &reader) override;
  bool holdsAddress() const override { return true; }
  // "class of T"; "class" when value1 names no type.
  std::string definitionText() const override;
  void writeDebugLines(DcuStringArray &lines) const override;
  // Bytes of the class's VMT in the code block: value2 for a class defined here (one with a
  // body), else 0.
  std::uint64_t vmtSize() const { return body != nullptr ? value2 : 0; }

  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  // The body that value1 names, linked by whichever of the two records comes second.
  ClassBodyDefineParser *body = nullptr;
};

} // namespace unitrev
