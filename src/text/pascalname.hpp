// A name of the unit file as Pascal source spells it. The compiler writes the leading "_" of
// System's and SysInit's helpers (_GetTls, _HandleFinally) as "@", which becomes the "_" it
// stands for, and marks the class constructor and destructor of a type with an "@" after
// their names ("Create@" for class constructor Create), which goes. A reserved word used as a name
// (a field called Type) takes the "&" that lets Delphi read it as an identifier.
#pragma once

#include <string>
#include <string_view>

namespace unitrev {

class PascalName {
public:
  // One identifier.
  static std::string identifier(std::string_view name);
  // A dotted name (TForm1.Button1Click), each part an identifier; parts that are no plain
  // identifier (generic arguments, unit-qualified instance names) stay as they are.
  static std::string qualified(std::string_view name);
  static bool isReservedWord(std::string_view name);
  // Whether two names are the same identifier: Pascal ignores the case of letters.
  static bool sameIdentifier(std::string_view a, std::string_view b);
  // Pascal's order of identifiers: by their letters regardless of case.
  static bool identifierLess(std::string_view a, std::string_view b);
  // A letter A..Z as its lower case, any other byte as it is: the case that Pascal
  // identifiers ignore is that of the ASCII letters.
  static constexpr char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
};

} // namespace unitrev
