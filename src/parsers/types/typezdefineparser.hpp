// Type record 'Z' (0x5A): a generic type with its type arguments, as the declarations of the
// unit name it (TList<TPoint> as a result type). Layout: the common type header, pu value1 (0
// in every record seen), pu generic (the type index of the generic, such as the import
// "Generics.Collections.TList`1"), pu n, n pu type arguments, pu instance (the type of the
// instance, the class body 'F' or the 'G' of the class, record or interface made for these
// arguments, which usually follows at once).
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/types/typedefineparser.hpp"

namespace unitrev {

class TypeZDefineParser : public TypeDefineParser {
public:
  void parse(DcuParser &reader) override;
  // The name of the instance's declaration ("{Generics.Collections}TList<Types.TPoint>");
  // without one, the generic's name with the arguments in its brackets
  // ("Generics.Collections.TList<Types.TPoint>") where its "`n" matches their number; else
  // Unknown, the raw values being in the debug text.
  std::string definitionText() const override;
  void writeDebugLines(DcuStringArray &lines) const override;

  std::uint64_t value1 = 0;
  std::uint64_t generic = 0;
  std::vector<std::uint64_t> arguments;
  std::uint64_t instance = 0;
};

} // namespace unitrev
