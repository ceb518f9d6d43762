// Class type record (tag 'G', 0x47): the common type header, then pu value1 and pu value2
// and nothing else. Three forms:
// - a class defined in the unit: value1 is the index of its 'F' body (the next type, or in
//   a few units the type just before) and value2 the length of its VMT in the code block;
//   the class's hidden '&' record names this type;
// - a class reference `class of T`: no body, hdr dataSize not 0 (its type data), value1 the
//   class T, value2 0;
// - a class whose body is not in the unit (a forward declaration): no body, dataSize 0.
#pragma once

#include <cstdint>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class ClassBodyDefineParser;

class ClassDefineParser : public TypeDefineParser {
public:
  // Also links itself to its body when the body came first.
  void parse(DcuParser &reader) override;
  // The body's name for a class with a body, "class of T" for a class reference, else
  // "class".
  std::string definitionText() const override;
  DcuStringArray debugLines() const override;
  bool isClassReference() const { return body == nullptr && dataSize != 0; }
  // Bytes of the class's VMT in the code block: value2 for a class defined here (one with a
  // body), else 0.
  std::uint64_t vmtSize() const { return body != nullptr ? value2 : 0; }

  std::uint64_t value1 = 0;
  std::uint64_t value2 = 0;
  // The body that value1 names, linked by whichever of the two records comes second.
  ClassBodyDefineParser *body = nullptr;
};

} // namespace unitrev
